/*
 * Exercises RecordDatabase::Database, which holds one opened catalogue in memory with a record
 * pointer numbered from 1. Opening puts the pointer on record 1. GoToRecord clamps the pointer,
 * and SkipRecord stops one past the last record. ReadField reads a 1-based field of the current
 * record and returns a ReadResult whose problem carries a FatalErrorCode and a Chinese message. A
 * failed open leaves no database at all. The database also records which records are games and the
 * fault found in each other record. Copies of a Database keep their own pointers.
 */
#include "catalogue/record_database.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/catalogue_writer.h"

using namespace RecordDatabase;
using namespace Catalogue;

namespace {

// The tests only encode valid records, so the encoder's result is taken without checking it.
std::string Encode(const std::vector<CatalogueRecord>& records) {
    return EncodeCatalogue(records).value();
}

// Three records; the third lacks fields 5 and 6.
const std::vector<CatalogueRecord>& ThreeGames() {
    // Built once and returned by reference, so the expectations below index the same field vectors
    // that were encoded. Record 2's sixth field is the text "15", later reported as
    // RequirementNotNumber. Record 3 has four fields, later reported as MissingFields.
    static const std::vector<CatalogueRecord> records = {
        {{TextField("英雄联盟"), TextField("竞技"), Int32Field(4800), Int16Field(2048),
          ByteField(255), ByteField(8)}},
        {{TextField("Dota 2"), TextField("竞技"), Int64Field(4400), Float32Field(4096.5f),
          Float64Field(-1.25), TextField("15")}},
        {{TextField("扫雷"), TextField("益智"), ByteField(1), ByteField(2)}},
    };
    return records;
}

class RecordDatabaseTest : public testing::Test {
  protected:
    void OpenThreeGames() { ASSERT_TRUE(db.OpenDatabaseFromBytes(Encode(ThreeGames()))); }

    // The field read; a failure naming the problem when it cannot be.
    FieldValue Read(int field) {
        const ReadResult<FieldValue> read = db.ReadField(field);
        EXPECT_TRUE(read.Ok()) << read.Problem().message;
        // A failed read yields an empty FieldValue, so the test continues and reports the
        // comparison as well as the read.
        return read.Ok() ? read.Value() : FieldValue{};
    }

    // A read that gives no value reports its code and its words, for the
    // caller to show.
    void ExpectProblem(int field, FatalErrorCode code, const std::string& message) {
        const ReadResult<FieldValue> read = db.ReadField(field);
        // A read that unexpectedly succeeds ends only this helper, since the remaining checks
        // would have no problem to inspect.
        ASSERT_FALSE(read.Ok()) << "field " << field;
        EXPECT_EQ(read.Problem().code, code) << message;
        EXPECT_EQ(read.Problem().message, message);
    }

    Database db;
};

}  // namespace

// With nothing open, the navigation calls must be harmless, and the pointer stays at 0 instead of
// moving to 1.
TEST_F(RecordDatabaseTest, WithoutADatabaseThereIsNothingToRead) {
    EXPECT_FALSE(db.HasCurrentDatabase());
    EXPECT_EQ(db.GetRecordCount(), 0);
    EXPECT_EQ(db.GetRecordNumber(), 0);
    db.GoToFirstRecord();
    db.GoToRecord(2);
    db.SkipRecord();
    EXPECT_EQ(db.GetRecordNumber(), 0);
    ExpectProblem(1, kFatalNoCurrentDatabase, "读取字段失败：没有当前数据库，无法读取第 1 个字段");
}

TEST_F(RecordDatabaseTest, OpenPutsThePointerOnTheFirstRecord) {
    OpenThreeGames();
    EXPECT_TRUE(db.HasCurrentDatabase());
    EXPECT_EQ(db.GetRecordCount(), 3);
    EXPECT_EQ(db.GetRecordNumber(), 1);
    EXPECT_EQ(Read(1), TextField("英雄联盟"));
}

TEST_F(RecordDatabaseTest, GoToRecordClampsToTheRecordsThatExist) {
    OpenThreeGames();
    const struct {
        std::int32_t asked;
        std::int32_t reached;
    } cases[] = {{INT_MIN, 1}, {-1, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {INT_MAX, 3}};
    for (const auto& c : cases) {
        db.GoToRecord(c.asked);
        EXPECT_EQ(db.GetRecordNumber(), c.reached) << c.asked;
        // The 1-based record number minus one gives the vector index of the expected record.
        EXPECT_EQ(Read(1), ThreeGames()[static_cast<std::size_t>(c.reached - 1)].fields[0])
            << c.asked;
    }
}

TEST_F(RecordDatabaseTest, SkipRecordWalksToOnePastTheLastAndStaysThere) {
    OpenThreeGames();
    db.GoToRecord(2);
    std::vector<std::int32_t> seen;
    for (int i = 0; i < 4; ++i) {
        db.SkipRecord();
        seen.push_back(db.GetRecordNumber());
    }
    // Starting on record 2, the pointer goes to 3, then to 4 (count plus one), and then stays at
    // 4.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{3, 4, 4, 4}));
    db.GoToFirstRecord();
    EXPECT_EQ(db.GetRecordNumber(), 1);
}

TEST_F(RecordDatabaseTest, ReadFieldGivesEachFieldAsStored) {
    OpenThreeGames();
    for (std::int32_t record = 1; record <= 3; ++record) {
        db.GoToRecord(record);
        const auto& expected = ThreeGames()[static_cast<std::size_t>(record - 1)].fields;
        for (std::size_t field = 0; field < expected.size(); ++field)
            EXPECT_EQ(Read(static_cast<int>(field + 1)), expected[field])
                << record << "/" << field + 1;
    }
}

TEST_F(RecordDatabaseTest, AFieldTheRecordLacksIsReportedNamingRecordAndField) {
    OpenThreeGames();
    // Both field 0 and field -1 give the same missing-field message as a field past the end.
    const struct {
        std::int32_t record;
        int field;
        const char* message;
    } cases[] = {
        {3, 5, "读取字段失败：记录 3 没有第 5 个字段"},
        {3, 0, "读取字段失败：记录 3 没有第 0 个字段"},
        {1, 7, "读取字段失败：记录 1 没有第 7 个字段"},
        {1, -1, "读取字段失败：记录 1 没有第 -1 个字段"},
    };
    for (const auto& c : cases) {
        db.GoToRecord(c.record);
        ExpectProblem(c.field, kFatalNoSuchField, c.message);
        // Reporting moves nothing: the record's own fields still read.
        EXPECT_EQ(db.GetRecordNumber(), c.record);
        EXPECT_EQ(Read(1), ThreeGames()[static_cast<std::size_t>(c.record - 1)].fields[0]);
    }
}

TEST_F(RecordDatabaseTest, ReadingPastTheLastRecordIsReported) {
    OpenThreeGames();
    db.GoToRecord(3);
    db.SkipRecord();
    // The message gives the record count, here 3.
    ExpectProblem(1, kFatalNoSuchField,
                  "读取字段失败：记录指针已越过最后一条记录（共 3 条），没有第 1 个字段");
}

TEST_F(RecordDatabaseTest, AnEmptyCatalogueIsOpenButHasNoRecordToRead) {
    ASSERT_TRUE(db.OpenDatabaseFromBytes(Encode({})));
    EXPECT_TRUE(db.HasCurrentDatabase());
    EXPECT_EQ(db.GetRecordCount(), 0);
    db.GoToRecord(5);
    // An empty catalogue still clamps the pointer to 1, which is already past its last record.
    EXPECT_EQ(db.GetRecordNumber(), 1);
    ExpectProblem(1, kFatalNoSuchField,
                  "读取字段失败：记录指针已越过最后一条记录（共 0 条），没有第 1 个字段");
}

TEST_F(RecordDatabaseTest, OpeningAnotherFileReplacesTheCurrentDatabase) {
    OpenThreeGames();
    db.GoToRecord(3);
    ASSERT_TRUE(db.OpenDatabaseFromBytes(Encode({{{TextField("俄罗斯方块")}}})));
    EXPECT_EQ(db.GetRecordCount(), 1);
    EXPECT_EQ(db.GetRecordNumber(), 1);
    EXPECT_EQ(Read(1), TextField("俄罗斯方块"));
}

TEST_F(RecordDatabaseTest, AFailedOpenLeavesNoDatabase) {
    std::string truncated = Encode(ThreeGames());
    truncated.pop_back();
    // The cases are empty input, a four-byte string, a valid encoding short by one byte, and 100
    // filler bytes. Each is tried after a good open, so a failure must also drop the catalogue
    // that was open before.
    const std::string cases[] = {"", "VCAT", truncated, std::string(100, 'x')};
    for (const std::string& bytes : cases) {
        OpenThreeGames();
        EXPECT_FALSE(db.OpenDatabaseFromBytes(bytes));
        EXPECT_FALSE(db.HasCurrentDatabase());
        EXPECT_EQ(db.GetRecordCount(), 0);
        EXPECT_EQ(db.GetRecordNumber(), 0);
    }
    OpenThreeGames();
    // A file that does not exist fails like bad bytes, and the previous catalogue is again
    // discarded.
    EXPECT_FALSE(
        db.OpenDatabase((std::filesystem::path(testing::TempDir()) / "no-such-file.dat").string()));
    EXPECT_FALSE(db.HasCurrentDatabase());
    ExpectProblem(1, kFatalNoCurrentDatabase, "读取字段失败：没有当前数据库，无法读取第 1 个字段");
}

TEST_F(RecordDatabaseTest, AnOpenedFileIsHeldInMemory) {
    const auto path =
        (std::filesystem::path(testing::TempDir()) / "record_database_test.dat").string();
    { std::ofstream(path, std::ios::binary) << Encode(ThreeGames()); }
    ASSERT_TRUE(db.OpenDatabase(path));
    // Replacing the file on disk does not change the open catalogue.
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << "garbage"; }
    db.GoToRecord(2);
    EXPECT_EQ(db.GetRecordCount(), 3);
    EXPECT_EQ(Read(1), TextField("Dota 2"));
    std::filesystem::remove(path);
}

// Records keep their numbers in file order whether or not they are games; the
// engine says which are, as the reader found them when the file opened.
TEST_F(RecordDatabaseTest, SaysWhichRecordsAreGamesAndKeepsTheirNumbers) {
    OpenThreeGames();
    const struct {
        std::int32_t number;
        bool game;
    } cases[] = {{0, false}, {1, true}, {2, false}, {3, false}, {4, false}};
    for (const auto& c : cases) EXPECT_EQ(db.IsGameRecord(c.number), c.game) << c.number;
    ASSERT_EQ(db.GetRecordFaults().size(), 2u);
    EXPECT_EQ(db.GetRecordFaults()[0].record, 2);
    EXPECT_EQ(db.GetRecordFaults()[0].problem.kind, ProblemKind::RequirementNotNumber);
    EXPECT_EQ(db.GetRecordFaults()[1].record, 3);
    EXPECT_EQ(db.GetRecordFaults()[1].problem.kind, ProblemKind::MissingFields);
    db.GoToRecord(2);
    EXPECT_EQ(Read(1), TextField("Dota 2"));
    db.CloseDatabase();
    EXPECT_FALSE(db.IsGameRecord(1));
    EXPECT_TRUE(db.GetRecordFaults().empty());
}

// Each database keeps its own pointer: moving one, or closing it, leaves
// another on the same catalogue where it was.
TEST_F(RecordDatabaseTest, TwoDatabasesKeepTheirOwnRecordPointers) {
    OpenThreeGames();
    db.GoToRecord(2);
    // The copy shares the catalogue but gets its own pointer, starting at record 2.
    Database other = db;
    other.GoToRecord(1);
    EXPECT_EQ(db.GetRecordNumber(), 2);
    EXPECT_EQ(Read(1), TextField("Dota 2"));
    // Closing the original must not take the catalogue away from the copy.
    db.CloseDatabase();
    EXPECT_EQ(other.GetRecordNumber(), 1);
    const ReadResult<FieldValue> read = other.ReadField(1);
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(read.Value(), TextField("英雄联盟"));
}
