#include "catalogue/game_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/record_database.h"

using namespace Catalogue;

namespace {

class GameRowsTest : public testing::Test {
  protected:
    void TearDown() override { RecordDatabase::CloseDatabase(); }
    void Open(const std::vector<CatalogueRecord>& records) {
        ASSERT_TRUE(RecordDatabase::OpenDatabaseFromBytes(EncodeCatalogue(records).value()));
    }
};

using Texts = std::array<std::string, kGameRowColumns>;

// Records that are not games are left out and the rows keep their games' own
// record numbers; numbers of every stored type show in decimal.
TEST_F(GameRowsTest, OneRowPerGameInFileOrderWithItsRecordNumber) {
    Open({
        {{Int32Field(1), TextField("射击"), Int32Field(1), Int32Field(1), Int32Field(1),
          Int32Field(1)}},
        {{TextField("英雄"), TextField("竞技"), Int32Field(4800), Int16Field(2048), ByteField(255),
          Int64Field(8)}},
        {{TextField("Quake"), TextField("射击"), Int32Field(1), Int32Field(1), Int32Field(1)}},
        {{TextField("Dota 2"), TextField(""), Float64Field(2000.75), Float32Field(512),
          Int32Field(-64), Int32Field(15)}},
    });
    const std::vector<GameRow> rows = ReadGameRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].record, 2);
    EXPECT_EQ(rows[0].texts, (Texts{"英雄", "竞技", "4800", "2048", "255", "8"}));
    EXPECT_EQ(rows[1].record, 4);
    EXPECT_EQ(rows[1].texts[0], "Dota 2");
    EXPECT_EQ(rows[1].texts[1], "");
    EXPECT_EQ(rows[1].texts[4], "-64");
    EXPECT_EQ(rows[1].texts[5], "15");
}

TEST_F(GameRowsTest, AnEmptyCatalogueAndNoCatalogueGiveNoRows) {
    Open({});
    EXPECT_TRUE(ReadGameRows().empty());
    RecordDatabase::CloseDatabase();
    EXPECT_TRUE(ReadGameRows().empty());
}

}  // namespace
