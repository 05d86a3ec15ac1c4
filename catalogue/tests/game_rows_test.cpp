/*
 * Checks that ReadGameRows turns an open RecordDatabase into a list holding only its game records,
 * each with its file record number and its first two fields as text. The list should stay readable
 * after the database is closed or another is opened. The fixture builds each catalogue with
 * EncodeCatalogue and opens it from bytes, so no file is touched. Out-of-range rows and columns
 * are expected to give record 0 and empty text rather than fail.
 */
#include "catalogue/game_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue_writer.h"
#include "catalogue/record_database.h"

using namespace Catalogue;

namespace {

class GameRowsTest : public testing::Test {
  protected:
    void Open(const std::vector<CatalogueRecord>& records) {
        // A fatal assertion inside a helper only returns from the helper, so a failed open still
        // lets the calling test run on.
        ASSERT_TRUE(database.OpenDatabaseFromBytes(EncodeCatalogue(records).value()));
    }
    RecordDatabase::Database database;
};

// Records that are not games are left out and the rows keep their games' own
// record numbers.
TEST_F(GameRowsTest, OneRowPerGameInFileOrderWithItsRecordNumber) {
    // Record 1 has a number where the name goes and record 3 has only five fields, so only records
    // 2 and 4 should become rows. Record 4 should count despite its real and negative values and
    // its seventh field.
    Open({
        {{Int32Field(1), TextField("射击"), Int32Field(1), Int32Field(1), Int32Field(1),
          Int32Field(1)}},
        {{TextField("英雄"), TextField("竞技"), Int32Field(4800), Int16Field(2048), ByteField(255),
          Int64Field(8)}},
        {{TextField("Quake"), TextField("射击"), Int32Field(1), Int32Field(1), Int32Field(1)}},
        {{TextField("Dota 2"), TextField(""), Float64Field(2000.75), Float32Field(512),
          Int32Field(-64), Int32Field(15), TextField("extra")}},
    });
    const GameRows rows = ReadGameRows(database);
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.Record(0), 2);
    EXPECT_EQ(rows.Text(0, 0), "英雄");
    EXPECT_EQ(rows.Text(0, 1), "竞技");
    EXPECT_EQ(rows.Record(1), 4);
    EXPECT_EQ(rows.Text(1, 0), "Dota 2");
    EXPECT_EQ(rows.Text(1, 1), "");
    // The list has two columns; the requirements are never shown in it.
    EXPECT_EQ(rows.Text(1, 2), "");
    // Both -1 and 2 fall just outside the two valid rows, 0 and 1.
    for (const int row : {-1, 2}) {
        EXPECT_EQ(rows.Record(row), 0) << row;
        EXPECT_EQ(rows.Text(row, 0), "") << row;
    }
}

// The list keeps its rows while the database is closed or another opened.
TEST_F(GameRowsTest, RowsOutliveTheDatabaseTheyCameFrom) {
    Open({{{TextField("仙剑奇侠传"), TextField("角色扮演"), Int32Field(1), Int32Field(1),
            Int32Field(1), Int32Field(1)}}});
    const GameRows rows = ReadGameRows(database);
    // Reopening replaces the catalogue that the rows were read from.
    Open({{{TextField("Other"), TextField("Other"), Int32Field(2), Int32Field(2), Int32Field(2),
            Int32Field(2)}}});
    database.CloseDatabase();
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.Text(0, 0), "仙剑奇侠传");
    EXPECT_EQ(rows.Text(0, 1), "角色扮演");
}

TEST_F(GameRowsTest, AnEmptyCatalogueAndNoCatalogueGiveNoRows) {
    Open({});
    EXPECT_EQ(ReadGameRows(database).Count(), 0);
    database.CloseDatabase();
    EXPECT_EQ(ReadGameRows(database).Count(), 0);
    // A default-built list answers like an empty one.
    EXPECT_EQ(GameRows().Text(0, 0), "");
}

}  // namespace
