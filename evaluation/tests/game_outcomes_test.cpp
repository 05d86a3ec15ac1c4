/*
 * Builds a catalogue of eleven games plus one record that has no figures, judges every listed row
 * against one fixed computer, and checks that each row's outcome agrees with what the verdict page
 * reaches when it moves the record pointer to that game and loads its requirements. Further cases
 * check the filter that keeps smoothly running rows and its count, judging with an all-zero
 * profile, a record too short to read, and the grouped text of the catalogue report. The fixture
 * encodes the records to bytes and opens them, so every case reads them back through the record
 * database.
 */
#include "evaluation/game_outcomes.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "catalogue/catalogue_writer.h"
#include "catalogue/game_rows.h"
#include "catalogue/record_database.h"
#include "evaluation/catalogue_report.h"
#include "evaluation/load_requirements.h"
#include "evaluation/tests/detected.h"

using namespace Catalogue;

namespace {

// This computer, in every case below.
const HardwareProfile kComputer = Detected(4000, 8192, 1024, 50);

// The second member tells whether the recommendation is met. It is true or false when the game
// recommends anything, and absent when it recommends nothing, which the row check below requires.
constexpr GameOutcome kRuns{Verdict::RunsSmoothly, std::nullopt};
constexpr GameOutcome kRunsMet{Verdict::RunsSmoothly, true};
constexpr GameOutcome kRunsNotMet{Verdict::RunsSmoothly, false};
constexpr GameOutcome kMayNot{Verdict::MayNotRunSmoothly, std::nullopt};
constexpr GameOutcome kMayNotNotMet{Verdict::MayNotRunSmoothly, false};
constexpr GameOutcome kCannot{Verdict::CannotRun, std::nullopt};
constexpr GameOutcome kCannotNotMet{Verdict::CannotRun, false};

struct Game {
    const char* name;
    // These are field 3 onward: four minimum figures, then up to four recommended ones. An empty
    // text holds a recommended place without giving a value.
    std::vector<FieldValue> figures;  // fields 3 on: minimum, then what it recommends
    GameOutcome outcome;
    const char* words;
};

// The name and the fixed type come first, so the figures land from field 3 on, where the
// requirement reader looks for them.
CatalogueRecord Record(const Game& game) {
    CatalogueRecord record{{TextField(game.name), TextField("类型")}};
    record.fields.insert(record.fields.end(), game.figures.begin(), game.figures.end());
    return record;
}

// Each outcome and each edge: a requirement equal to this computer's figure,
// one above it, recommended values missing or left out before one given, a
// recommended value below its minimum, figures beyond the 32-bit range.
const Game kGames[] = {
    {"equal to every figure",
     {Int32Field(4000), Int32Field(8192), Int32Field(1024), Int32Field(50)},
     kRuns,
     "可以流畅运行"},
    {"processor one above",
     {Int32Field(4001), Int32Field(8192), Int32Field(1024), Int32Field(50)},
     kMayNot,
     "可能无法流畅运行"},
    {"memory one above",
     {Int32Field(4000), Int32Field(8193), Int32Field(1024), Int32Field(50)},
     kMayNot,
     "可能无法流畅运行"},
    {"video one above",
     {Int32Field(4000), Int32Field(8192), Int32Field(1025), Int32Field(50)},
     kCannot,
     "无法运行"},
    {"disk one above, processor too",
     {Int32Field(4001), Int32Field(8192), Int32Field(1024), Int32Field(51)},
     kCannot,
     "无法运行"},
    {"recommendation met at its figures",
     {Int32Field(1000), Int32Field(2048), Int32Field(256), Int32Field(10), Int32Field(4000),
      Int32Field(8192), Int32Field(1024), Int32Field(50)},
     kRunsMet,
     "可以流畅运行，达到推荐配置"},
    {"recommended memory one above",
     {Int32Field(1000), Int32Field(2048), Int32Field(256), Int32Field(10), Int32Field(4000),
      Int32Field(8193)},
     kRunsNotMet,
     "可以流畅运行"},
    {"recommended value left out before one given",
     {Int32Field(1000), Int32Field(2048), Int32Field(256), Int32Field(10), TextField(""),
      TextField(""), Int32Field(512)},
     kRunsMet,
     "可以流畅运行，达到推荐配置"},
    {"recommended below its minimum, the minimum failed",
     {Int32Field(5000), Int32Field(2048), Int32Field(256), Int32Field(10), Int32Field(100)},
     kMayNotNotMet,
     "可能无法流畅运行"},
    {"beyond the 32-bit range and a fraction",
     {Int64Field(INT64_C(1) << 40), Float64Field(8191.5), Int32Field(0), Int32Field(0)},
     kMayNot,
     "可能无法流畅运行"},
    {"disk failed, recommendation met elsewhere",
     {Int32Field(1), Int32Field(1), Int32Field(1), Int32Field(60), Int32Field(1)},
     kCannotNotMet,
     "无法运行"},
};

class GameOutcomesTest : public testing::Test {
  protected:
    void SetUp() override {
        std::vector<CatalogueRecord> records;
        for (const Game& game : kGames) records.push_back(Record(game));
        // Not a game: the list leaves it out, and so does the judging.
        records.insert(records.begin() + 2, CatalogueRecord{{TextField("no figures")}});
        // The one-field record sits at index 2, so row index and record number part ways from the
        // third game on. That is why the loop below moves by rows.Record(row), not by row.
        ASSERT_TRUE(database.OpenDatabaseFromBytes(EncodeCatalogue(records).value()));
        // The rows leave out the short record, so row i is kGames[i], as the name check below
        // confirms.
        rows = ReadGameRows(database);
    }
    RecordDatabase::Database database;
    GameRows rows;
};

// The mark of each row is what the verdict page decides for that game, and
// the outcome the case expects.
TEST_F(GameOutcomesTest, EachRowIsJudgedAsTheVerdictPageJudgesItsGame) {
    const RowOutcomes outcomes =
        JudgeRows(kComputer, ReadRowRequirements(*database.CurrentFile(), rows));
    // The short record yields no outcome, so outcomes, rows and kGames all have eleven entries.
    ASSERT_EQ(outcomes.size(), std::size(kGames));
    for (int row = 0; row < rows.Count(); ++row) {
        const Game& game = kGames[row];
        SCOPED_TRACE(game.name);
        EXPECT_EQ(rows.Text(row, 0), game.name);
        // Every listed game has its four minimum figures, so each one is judged. An absent outcome
        // is the report's 无法判断 group.
        ASSERT_TRUE(outcomes[row].has_value());
        EXPECT_EQ(*outcomes[row], game.outcome);
        EXPECT_EQ(OutcomeText(*outcomes[row]), game.words);

        // The verdict page's road: the record pointer on the game, its
        // requirements loaded, the game evaluated.
        database.GoToRecord(rows.Record(row));
        // LoadRequirements reads whichever record the pointer is on, so the GoToRecord above
        // decides which game is evaluated.
        const ReadResult<GameRequirements> loaded = LoadRequirements(database);
        ASSERT_TRUE(loaded.Ok());
        EXPECT_EQ(EvaluateGame(kComputer, loaded.Value()).verdict, outcomes[row]->verdict);
        // MeetsRecommendation is asked only when the game recommends something. Otherwise the
        // row's mark must carry no recommendation at all.
        if (RecommendsAnything(loaded.Value()))
            EXPECT_EQ(MeetsRecommendation(kComputer, loaded.Value()),
                      outcomes[row]->recommendationMet);
        else
            EXPECT_FALSE(outcomes[row]->recommendationMet.has_value());
    }
}

TEST_F(GameOutcomesTest, TheFilterKeepsTheRowsThatRunSmoothlyAndCountsThem) {
    const RowOutcomes outcomes =
        JudgeRows(kComputer, ReadRowRequirements(*database.CurrentFile(), rows));
    const std::vector<int> runs = RowsThatRunSmoothly(outcomes);
    // Row 6 is kept: recommended memory 8193 is above 8192, so the recommendation is unmet, but
    // the minimum still passes. Row 9 is not kept: 2^40 MHz is compared held at 2147483647, above
    // 4000, while 8191.5 MB rounds up to 8192 and passes, so it may not run smoothly.
    EXPECT_EQ(runs, (std::vector<int>{0, 5, 6, 7}));
    // The count is taken against all eleven judged games; the record with no figures is in neither
    // number.
    EXPECT_EQ(RunsSmoothlyCountText(runs.size(), outcomes.size()),
              "本机可以流畅运行 4 / 11 款游戏");
    EXPECT_TRUE(RowsThatRunSmoothly({}).empty());
}

// Before any detection every positive requirement fails: the marks then are
// the zeros' verdicts, as the page would give them.
TEST_F(GameOutcomesTest, AProfileOfZerosJudgesAsBeforeAnyDetection) {
    const RowOutcomes outcomes =
        JudgeRows(HardwareProfile{}, ReadRowRequirements(*database.CurrentFile(), rows));
    for (std::size_t row = 0; row < outcomes.size(); ++row) {
        SCOPED_TRACE(kGames[row].name);
        ASSERT_TRUE(outcomes[row].has_value());
        // Row 9 asks 0 for video and disk, which zero meets, so it fails only on processor and
        // memory. Every other game asks a positive video or disk figure, which zero fails, so it
        // cannot run.
        const bool noDiskOrVideo = row == 9;  // its video and disk ask 0
        EXPECT_EQ(outcomes[row]->verdict,
                  noDiskOrVideo ? Verdict::MayNotRunSmoothly : Verdict::CannotRun);
    }
}

// The only record stops at field 3. Asking for its requirements, or for record 0 or -1, gives the
// no-such-field problem.
TEST(RequirementsOfRecord, ARecordWithoutItsFiguresIsAProblemNotACrash) {
    RecordDatabase::Database database;
    const std::vector<CatalogueRecord> records = {
        CatalogueRecord{{TextField("a"), TextField("b"), Int32Field(1)}}};
    ASSERT_TRUE(database.OpenDatabaseFromBytes(EncodeCatalogue(records).value()));
    const CatalogueFile& file = *database.CurrentFile();
    for (const std::int32_t record : {0, -1, 1}) {
        const ReadResult<GameRequirements> read = RequirementsOfRecord(file, record);
        ASSERT_FALSE(read.Ok()) << record;
        EXPECT_EQ(read.Problem().code, kFatalNoSuchField) << record;
    }
}

TEST(ComposeCatalogueReportText, GroupsEveryGameByItsOutcomeAfterTheHardware) {
    const JudgedGame games[] = {
        {"无法A", kCannot},     {"流畅B", kRunsMet},   {"可能C", kMayNot},
        {"流畅D", kRunsNotMet}, {"坏E", std::nullopt}, {"无法F", kCannotNotMet},
    };
    const CatalogueReport report{
        .program = "检测器 V1.0",
        .date = "2026-12-14 05:00",
        .hardwareLines = {"Fake CPU", "8192 MB", "Card   显存 1024 MB", "C盘剩余: 50 GB",
                          "未检测到声卡", "Fake OS"},
        .games = games,
    };
    // Groups run from runs smoothly to cannot run, then games with no outcome under 无法判断, each
    // heading carrying its count. Games keep their given order within a group, and only a met
    // recommendation adds 达到推荐配置. Every line ends in CR LF and every group in a blank line.
    EXPECT_EQ(ComposeCatalogueReportText(report),
              "检测器 V1.0 全部游戏检测报告\r\n"
              "日期: 2026-12-14 05:00\r\n"
              "\r\n"
              "本机配置\r\n"
              "CPU: Fake CPU\r\n"
              "内存: 8192 MB\r\n"
              "显卡: Card   显存 1024 MB\r\n"
              "磁盘: C盘剩余: 50 GB\r\n"
              "声卡: 未检测到声卡\r\n"
              "操作系统: Fake OS\r\n"
              "\r\n"
              "可以流畅运行 (2 款)\r\n"
              "流畅B  达到推荐配置\r\n"
              "流畅D\r\n"
              "\r\n"
              "可能无法流畅运行 (1 款)\r\n"
              "可能C\r\n"
              "\r\n"
              "无法运行 (2 款)\r\n"
              "无法A\r\n"
              "无法F\r\n"
              "\r\n"
              "无法判断 (1 款)\r\n"
              "坏E\r\n"
              "\r\n");
}

}  // namespace
