// Every game judged at once after a detection: the list's outcome column
// against what step three shows for the same game, the filter and its count,
// and the report of the whole catalogue.
#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/check_session.h"
#include "app/game_list.h"
#include "app/main_window_controls.h"
#include "app/steps.h"
#include "app/tests/app_fixture.h"
#include "catalogue/catalogue_writer.h"
#include "catalogue/stored_text.h"
#include "evaluation/tests/detected.h"
#include "evaluation/verdict.h"
#include "probe/testing.h"
#include "runtime/testing.h"
#include "runtime/window_runtime.h"
#include "win/text.h"

namespace {

using namespace Catalogue;
using namespace WindowRuntime;

constexpr int kOutcomeColumn = 2;

// This computer; its drive was measured as a detection measures it.
const HardwareProfile kComputer = Detected(4000, 8192, 1024, 50);

void Judge(const HardwareProfile& profile) {
    CheckSession& session = Session();
    session.profile = profile;
    session.ConfigDetected = true;
    session.measuredDrive = GetSelectedDrive(DriveBox);
    JudgeEveryGame(session);
}

int ColumnCount() {
    HWND header =
        reinterpret_cast<HWND>(SendMessageW(GetControlHandle(GameList), LVM_GETHEADER, 0, 0));
    return static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
}

// What step three shows for the list's row, in the list's words: the
// verdict sentence's opening and the recommendation's line.
std::string StepThreeWords(int row) {
    ListSetCurrentItem(GameList, row);
    EvaluateSelectedGame();
    const std::string sentence = GetControlText(VerdictLabel);
    std::string words;
    for (const Verdict verdict :
         {Verdict::CannotRun, Verdict::MayNotRunSmoothly, Verdict::RunsSmoothly})
        if (sentence.rfind(std::string(VerdictLook(verdict).text), 0) == 0)
            words = verdict == Verdict::CannotRun           ? "无法运行"
                    : verdict == Verdict::MayNotRunSmoothly ? "可能无法流畅运行"
                                                            : "可以流畅运行";
    if (GetControlText(RecommendationLabel) == "推荐配置：全部达到") words += "，达到推荐配置";
    return words;
}

// The list's mark of every row is what step three shows for its game, in
// the verdict's colour.
void ExpectEveryRowAsStepThreeShowsIt() {
    const int count = ListGetItemCount(GameList);
    ASSERT_GT(count, 0);
    for (int row = 0; row < count; ++row) {
        const std::string mark = ListGetItemText(GameList, row, kOutcomeColumn);
        SCOPED_TRACE(ListGetItemText(GameList, row, 0) + ": " + mark);
        EXPECT_EQ(mark, StepThreeWords(row));
        EXPECT_EQ(Session().rows->TextColor(row, kOutcomeColumn), GetLabelTextColor(VerdictLabel));
    }
}

std::string ReadRunFile(const char* name) {
    std::ifstream in(GetRunDirectory() + "\\" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

FieldValue Number(int value) {
    return Int32Field(value);
}

// Each outcome and each edge against kComputer: a requirement equal to its
// figure, one above, recommended values missing, a recommended value below
// its minimum, a figure beyond the 32-bit range.
std::string EdgeCatalogue() {
    const auto game = [](const char* name, std::vector<FieldValue> figures) {
        CatalogueRecord record{{StoredTextField(name), StoredTextField("类型")}};
        record.fields.insert(record.fields.end(), figures.begin(), figures.end());
        return record;
    };
    const std::vector<CatalogueRecord> records = {
        game("相等", {Number(4000), Number(8192), Number(1024), Number(50)}),
        game("处理器多一", {Number(4001), Number(8192), Number(1024), Number(50)}),
        game("内存多一", {Number(4000), Number(8193), Number(1024), Number(50)}),
        game("显存多一", {Number(4000), Number(8192), Number(1025), Number(50)}),
        game("磁盘多一", {Number(4000), Number(8192), Number(1024), Number(51)}),
        game("推荐达到", {Number(1), Number(1), Number(1), Number(1), Number(4000), Number(8192),
                          Number(1024), Number(50)}),
        game("推荐多一", {Number(1), Number(1), Number(1), Number(1), Number(4000), Number(8193)}),
        game("推荐缺项", {Number(1), Number(1), Number(1), Number(1), StoredTextField(""),
                          StoredTextField(""), Number(512)}),
        game("推荐低于最低", {Number(5000), Number(1), Number(1), Number(1), Number(100)}),
        game("超出范围", {Int64Field(INT64_C(1) << 40), Number(1), Number(1), Number(1)}),
    };
    return EncodeCatalogue(records).value();
}

class JudgedSampleTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        AppTest::PlaceCatalogue(ReadRunFile("sample-games.dat"));
        AppTest::StartProgramQuickly();
    }
    static void TearDownTestSuite() { AppTest::StopProgram(); }
};

// Before a detection the list is as it always was: two columns, no marks,
// no count. After one, every row is marked as step three judges its game.
TEST_F(JudgedSampleTest, EveryRowsMarkIsWhatStepThreeShows) {
    EXPECT_EQ(ColumnCount(), 2);
    EXPECT_FALSE(Session().rows->HasTextColors());
    EXPECT_FALSE(IsControlVisible(RunsCountLabel));
    Judge(kComputer);
    EXPECT_EQ(ColumnCount(), 3);
    EXPECT_TRUE(IsControlVisible(RunsCountLabel));
    ExpectEveryRowAsStepThreeShowsIt();
    // A weaker computer judges again, and so still agrees.
    Judge(Detected(1000, 1024, 256, 5));
    ExpectEveryRowAsStepThreeShowsIt();
}

class JudgedEdgesTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        AppTest::PlaceCatalogue(EdgeCatalogue());
        AppTest::StartProgramQuickly();
    }
    static void TearDownTestSuite() { AppTest::StopProgram(); }
    void SetUp() override {
        AppTest::StartSessionAfterStartUp();
        Judge(kComputer);
    }
    void TearDown() override {
        Testing::SetMenuHook(nullptr);
        Testing::SetMessageHook(nullptr);
    }
    static void ChooseFromMenu(const char* entry) {
        Testing::SetMenuHook([entry](const std::vector<std::string>& entries) {
            for (std::size_t i = 0; i < entries.size(); ++i)
                if (entries[i] == entry) return static_cast<int>(i);
            ADD_FAILURE() << "no entry " << entry;
            return -1;
        });
        HWND main = GetControlHandle(MainWindow);
        SendMessageW(main, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetControlHandle(GameList)),
                     MAKELPARAM(300, 200));
        Testing::SetMenuHook(nullptr);
    }
    static std::vector<std::string> ShownNames() {
        std::vector<std::string> names;
        for (int row = 0; row < ListGetItemCount(GameList); ++row)
            names.push_back(ListGetItemText(GameList, row, 0));
        return names;
    }
};

TEST_F(JudgedEdgesTest, EveryRowsMarkIsWhatStepThreeShows) {
    ExpectEveryRowAsStepThreeShowsIt();
    Judge(Detected(1000, 1024, 256, 5));
    ExpectEveryRowAsStepThreeShowsIt();
}

// The menu shows only what runs and counts it; the search then works on
// what the list shows, and every game comes back with the chosen one kept.
TEST_F(JudgedEdgesTest, TheFilterShowsOnlyWhatRunsAndTheSearchWorksOnIt) {
    EXPECT_EQ(GetControlText(RunsCountLabel), "本机可以流畅运行 4 / 10 款游戏");
    ListSetCurrentItem(GameList, 7);  // 推荐缺项, which runs
    ChooseFromMenu("只显示可以流畅运行的游戏");
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"相等", "推荐达到", "推荐多一", "推荐缺项"}));
    EXPECT_EQ(ListGetCurrentItem(GameList), 3) << "the chosen game stays chosen";
    EXPECT_EQ(GetControlText(RunsCountLabel), "本机可以流畅运行 4 / 10 款游戏");

    SetControlText(SearchBox, "推荐多");
    SearchGameList();
    EXPECT_EQ(ListGetCurrentItem(GameList), 2);
    std::string said;
    Testing::SetMessageHook([&said](const std::string& text, int, const std::string&) {
        said = text;
        return IDOK;
    });
    SetControlText(SearchBox, "显存多一");  // in the catalogue, but it does not run
    SearchGameList();
    EXPECT_EQ(said, "没有找到包含“显存多一”的游戏。");
    EXPECT_EQ(ListGetCurrentItem(GameList), 2);

    ChooseFromMenu("显示全部游戏");
    EXPECT_EQ(ListGetItemCount(GameList), 10);
    EXPECT_EQ(ListGetItemText(GameList, ListGetCurrentItem(GameList), 0), "推荐多一");
}

// Step three judges the list's game on the filtered list too.
TEST_F(JudgedEdgesTest, StepThreeJudgesTheFilteredListsGame) {
    ChooseFromMenu("只显示可以流畅运行的游戏");
    ListSetCurrentItem(GameList, 1);  // 推荐达到
    ShowStep3();
    EXPECT_EQ(GetControlText(VerdictLabel), "恭喜您，您的配置可以流畅运行推荐达到！");
    ShowStep1();
    EXPECT_TRUE(IsControlVisible(RunsCountLabel));
}

// The game the player chose is the one judged, also where the filter hides
// it: the filtered list numbers other games in its rows.
TEST_F(JudgedEdgesTest, StepThreeJudgesTheChosenGameThatTheFilterHides) {
    ListSetCurrentItem(GameList, 3);  // 显存多一, which cannot run
    OnGameListSelect();
    ChooseFromMenu("只显示可以流畅运行的游戏");
    ASSERT_EQ(ListGetCurrentItem(GameList), -1);
    ShowStep3();
    EXPECT_EQ(GetControlText(VerdictLabel), "对不起，您的配置无法运行显存多一！");
    ShowStep1();
    ChooseFromMenu("显示全部游戏");
    EXPECT_EQ(ListGetItemText(GameList, ListGetCurrentItem(GameList), 0), "显存多一");
}

TEST_F(JudgedEdgesTest, TheSecondCopyGivesEveryGameGroupedByOutcome) {
    ChooseFromMenu("只显示可以流畅运行的游戏");
    ChooseFromMenu("复制全部游戏检测报告");
    const std::string report = win::Utf16ToUtf8(ReadClipboardText());
    const char* const groups[] = {"\r\n可以流畅运行 (4 款)\r\n相等\r\n推荐达到  达到推荐配置\r\n",
                                  "\r\n可能无法流畅运行 (4 款)\r\n处理器多一\r\n内存多一\r\n",
                                  "\r\n无法运行 (2 款)\r\n显存多一\r\n磁盘多一\r\n"};
    for (const char* group : groups) EXPECT_NE(report.find(group), std::string::npos) << report;
}

// A drive other than the one measured is measured when a game is judged,
// and the list judges every game on its space.
TEST_F(JudgedEdgesTest, AnotherDriveIsMeasuredAndTheListJudgedAgain) {
    ASSERT_EQ(ListGetItemText(GameList, 0, kOutcomeColumn), "可以流畅运行");
    Probe::Testing::SetDiskFreeSpaceCall([](LPCSTR, ULARGE_INTEGER* freeForCaller,
                                            ULARGE_INTEGER* total, ULARGE_INTEGER* totalFree) {
        freeForCaller->QuadPart = total->QuadPart = totalFree->QuadPart = 40ull << 30;
        return TRUE;
    });
    Session().measuredDrive = "?";  // the detection measured another drive
    ListSetCurrentItem(GameList, 0);
    EvaluateSelectedGame();
    Probe::Testing::SetDiskFreeSpaceCall(nullptr);
    EXPECT_EQ(Session().profile.diskFreeGb, 40);
    EXPECT_EQ(ListGetItemText(GameList, 0, kOutcomeColumn), "无法运行");
    for (int row = 0; row < ListGetItemCount(GameList); ++row)
        EXPECT_EQ(ListGetItemText(GameList, row, kOutcomeColumn), StepThreeWords(row))
            << ListGetItemText(GameList, row, 0);
}

}  // namespace
