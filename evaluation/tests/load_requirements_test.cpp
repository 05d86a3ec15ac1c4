#include "evaluation/load_requirements.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "catalogue/catalogue_writer.h"
#include "catalogue/record_database.h"
#include "evaluation/report.h"
#include "evaluation/requirements.h"
#include "evaluation/verdict.h"

namespace {

using namespace Catalogue;

class LoadRequirementsTest : public testing::Test {
  protected:
    void SetUp() override {
        const std::vector<CatalogueRecord> records = {
            {{TextField("星际争霸"), TextField("即时战略"), ByteField(200), Int16Field(-2),
              Int32Field(2048), Int64Field(0x100000005LL)}},
            {{TextField("Quake"), TextField("射击"), Float32Field(2.75f), Float64Field(-2.75),
              Float64Field(4096.9), Float32Field(-0.5f)}},
            {{TextField("扫雷"), TextField("益智"), Int64Field(-1), ByteField(0), Int16Field(32767),
              Int32Field(INT_MIN)}},
            {{TextField("坏记录"), TextField("益智"), Int32Field(1), TextField("2048"),
              Int32Field(1), Int32Field(1)}},
            {{TextField("缺字段"), TextField("益智"), Int32Field(1), Int32Field(1), Int32Field(1)}},
        };
        ASSERT_TRUE(database.OpenDatabaseFromBytes(EncodeCatalogue(records).value()));
    }
    RecordDatabase::Database database;
};

TEST_F(LoadRequirementsTest, ConvertsEachStoredTypeOfTheCurrentRecord) {
    struct Case {
        std::int32_t record;
        GameRequirements expected;  // cpu, memory, video, disk
    } cases[] = {
        // A 64-bit requirement beyond 32 bits is held at the largest, never
        // cut to its low bits; fractions are rounded up, never down.
        {1, {200, -2, 2048, INT_MAX}},
        {2, {3, -2, 4097, 0}},
        {3, {-1, 0, 32767, INT_MIN}},
    };
    for (const Case& c : cases) {
        database.GoToRecord(c.record);
        const ReadResult<GameRequirements> read = LoadRequirements(database);
        ASSERT_TRUE(read.Ok()) << "record " << c.record << ": " << read.Problem().message;
        EXPECT_EQ(read.Value().cpuMhz, c.expected.cpuMhz) << "record " << c.record;
        EXPECT_EQ(read.Value().memoryMb, c.expected.memoryMb) << "record " << c.record;
        EXPECT_EQ(read.Value().videoMemoryMb, c.expected.videoMemoryMb) << "record " << c.record;
        EXPECT_EQ(read.Value().diskGb, c.expected.diskGb) << "record " << c.record;
    }
}

// A record the requirements cannot be read from is reported with the code
// and words the program ends with, whatever record was read before it.
TEST_F(LoadRequirementsTest, AFieldThatGivesNoNumberIsReported) {
    const struct {
        std::int32_t record;
        FatalErrorCode code;
        const char* message;
    } cases[] = {
        {4, kFatalNumberExpected, "未得到所需要的数值型数据（记录 4，字段 4）"},
        {5, kFatalNoSuchField, "读取字段失败：记录 5 没有第 6 个字段"},
    };
    for (const auto& c : cases) {
        database.GoToRecord(1);
        ASSERT_TRUE(LoadRequirements(database).Ok());
        database.GoToRecord(c.record);
        const ReadResult<GameRequirements> read = LoadRequirements(database);
        ASSERT_FALSE(read.Ok()) << "record " << c.record;
        EXPECT_EQ(read.Problem().code, c.code);
        EXPECT_EQ(read.Problem().message, c.message);
    }
}

// Fields 7 to 10 are what the game recommends, each converted as a
// requirement is; an empty text stands where a value is left out before a
// later one, and any text, or a field the record lacks, gives no value. A
// record of six fields, and one whose fields after the sixth hold text, as
// files could before, read as they always did.
TEST(LoadRecommended, ReadsFieldsSevenToTenAsTheyAreGiven) {
    using Values = std::vector<std::optional<std::int32_t>>;  // cpu, memory, video, disk
    const auto game = [](std::vector<FieldValue> recommended) {
        CatalogueRecord record{{TextField("游戏"), TextField("动作"), Int32Field(1000),
                                Int32Field(2048), Int32Field(512), Int32Field(10)}};
        for (FieldValue& field : recommended) record.fields.push_back(std::move(field));
        return record;
    };
    const struct {
        const char* what;
        CatalogueRecord record;
        Values expected;
    } cases[] = {
        {"six fields", game({}), {std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        {"all four, of several stored types",
         game({Int32Field(4000), Int16Field(8192), ByteField(200), Float64Field(60.5)}),
         {4000, 8192, 200, 61}},
        {"the first two only",
         game({Int32Field(4000), Int64Field(1LL << 40)}),
         {4000, INT_MAX, std::nullopt, std::nullopt}},
        {"the disk alone, after empty texts",
         game({TextField(""), TextField(""), TextField(""), Int32Field(60)}),
         {std::nullopt, std::nullopt, std::nullopt, 60}},
        {"text after the sixth field, as files held before",
         game({TextField("note"), TextField("x"), TextField("y"), TextField("z"),
               TextField("beyond")}),
         {std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        {"fields past the tenth are not read",
         game({Int32Field(1), Int32Field(2), Int32Field(3), Int32Field(4), TextField("more"),
               Int32Field(5)}),
         {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordDatabase::Database database;
        ASSERT_TRUE(database.OpenDatabaseFromBytes(
            EncodeCatalogue(std::vector<CatalogueRecord>{c.record}).value()));
        const ReadResult<GameRequirements> read = LoadRequirements(database);
        ASSERT_TRUE(read.Ok()) << read.Problem().message;
        const GameRequirements& r = read.Value();
        EXPECT_EQ(r.cpuMhz, 1000);
        EXPECT_EQ(r.diskGb, 10);
        EXPECT_EQ((Values{r.recommended.cpuMhz, r.recommended.memoryMb, r.recommended.videoMemoryMb,
                          r.recommended.diskGb}),
                  c.expected);
    }
}

std::string Utf8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

// A figure beyond the 32-bit range is compared held at the range's end, so
// no computer passes what it does not have; the page and the report still
// state the game's own figure, where they showed "推荐 2147483647 MHz".
TEST(LoadedFigures, AreShownAsTheGameGivesThemAndComparedSafely) {
    const auto game = [](FieldValue cpu, FieldValue disk, std::vector<FieldValue> recommended) {
        CatalogueRecord record{{TextField("大作"), TextField("动作"), std::move(cpu),
                                Int32Field(4096), Int32Field(1024), std::move(disk)}};
        for (FieldValue& field : recommended) record.fields.push_back(std::move(field));
        return record;
    };
    HardwareProfile detected;
    detected.cpuMhz = 8000;
    detected.memoryMb = 8192;
    detected.videoMemoryMb = 2048;
    detected.diskFreeGb = 68;
    const struct {
        const char* what;
        CatalogueRecord record;
        Component component;
        std::u8string figures, shortFigures, compactFigures;
        Standing standing;
    } cases[] = {
        {"a recommended 64-bit integer",
         game(Int32Field(6000), Int32Field(40), {Int64Field(9999999999LL)}), Component::Cpu,
         u8"需要 6000 MHz · 推荐 9999999999 MHz · 本机 8000 MHz", u8"需6000/荐9999999999/有8000MHz",
         u8"需6000/荐99.9亿/有8000MHz", Standing::BelowRecommended},
        {"a minimum 64-bit real", game(Int32Field(6000), Float64Field(3e9), {}), Component::Disk,
         u8"需要 3000000000 GB · 本机 68 GB", u8"需3000000000/有68GB", u8"需30亿/有68GB",
         Standing::BelowMinimum},
        {"a minimum and a recommended value beyond the range",
         game(Int64Field(1LL << 32), Int32Field(40), {Float64Field(5e9)}), Component::Cpu,
         u8"需要 4294967296 MHz · 推荐 5000000000 MHz · 本机 8000 MHz",
         u8"需4294967296/荐5000000000/有8000MHz", u8"需42.9亿/荐50亿/有8000MHz",
         Standing::BelowMinimum},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordDatabase::Database database;
        ASSERT_TRUE(database.OpenDatabaseFromBytes(
            EncodeCatalogue(std::vector<CatalogueRecord>{c.record}).value()));
        const ReadResult<GameRequirements> read = LoadRequirements(database);
        ASSERT_TRUE(read.Ok()) << read.Problem().message;
        EXPECT_EQ(FiguresText(c.component, detected, read.Value()), Utf8(c.figures.c_str()));
        EXPECT_EQ(ShortFiguresText(c.component, detected, read.Value()),
                  Utf8(c.shortFigures.c_str()));
        EXPECT_EQ(CompactFiguresText(c.component, detected, read.Value()),
                  Utf8(c.compactFigures.c_str()));
        EXPECT_EQ(StandingOf(c.component, detected, read.Value()), c.standing);
    }
}

}  // namespace
