#include "evaluation/load_requirements.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "base/fatal.h"
#include "catalogue/catalogue_writer.h"
#include "catalogue/record_database.h"
#include "evaluation/requirements.h"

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
        ASSERT_TRUE(RecordDatabase::OpenDatabaseFromBytes(EncodeCatalogue(records).value()));
        gGameRequirements = GameRequirements{};
    }
    void TearDown() override { RecordDatabase::CloseDatabase(); }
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
        RecordDatabase::GoToRecord(c.record);
        EXPECT_FALSE(LoadRequirements()) << "record " << c.record;
        EXPECT_EQ(gGameRequirements.cpuMhz, c.expected.cpuMhz) << "record " << c.record;
        EXPECT_EQ(gGameRequirements.memoryMb, c.expected.memoryMb) << "record " << c.record;
        EXPECT_EQ(gGameRequirements.videoMemoryMb, c.expected.videoMemoryMb)
            << "record " << c.record;
        EXPECT_EQ(gGameRequirements.diskGb, c.expected.diskGb) << "record " << c.record;
    }
}

// A record the requirements cannot be read from is reported with the code
// and words the program ends with, and leaves the last game's requirements.
TEST_F(LoadRequirementsTest, AFieldThatGivesNoNumberIsReportedAndChangesNothing) {
    const struct {
        std::int32_t record;
        FatalErrorCode code;
        const char* message;
    } cases[] = {
        {4, kFatalNumberExpected, "未得到所需要的数值型数据（记录 4，字段 4）"},
        {5, kFatalNoSuchField, "读取字段失败：记录 5 没有第 6 个字段"},
    };
    for (const auto& c : cases) {
        RecordDatabase::GoToRecord(1);
        ASSERT_FALSE(LoadRequirements());
        RecordDatabase::GoToRecord(c.record);
        const std::optional<ReadProblem> problem = LoadRequirements();
        ASSERT_TRUE(problem) << "record " << c.record;
        EXPECT_EQ(problem->code, c.code);
        EXPECT_EQ(problem->message, c.message);
        EXPECT_EQ(gGameRequirements.cpuMhz, 200) << "record " << c.record;
        EXPECT_EQ(gGameRequirements.memoryMb, -2) << "record " << c.record;
    }
}

}  // namespace
