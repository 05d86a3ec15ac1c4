/*
 * Checks how a stored field becomes a requirement, a text or a display string. Integers and reals
 * become int32 requirements, with reals rounded up and out-of-range values held at the int32 ends;
 * IsExactRequirement tells whether that kept the stored value. A wrong type gives a fatal problem
 * whose code and Chinese message name the record and field from the FieldPlace passed in.
 */
#include "catalogue/field_conversion.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/fatal.h"
#include "catalogue/catalogue_writer.h"

namespace {

using RecordDatabase::FieldType;
using RecordDatabase::FieldValue;

using Catalogue::IntegerField;
using Catalogue::RealField;
using Catalogue::TextField;

// Record 7, field 5: the numbers the expected messages quote.
constexpr FieldPlace kPlace{7, 5};

// The value converted; a failure naming the problem when there is none.
template <typename T>
T ValueOf(const ReadResult<T>& read) {
    // On failure this returns T{} after recording the problem's message, so the loop goes on to
    // the next case.
    EXPECT_TRUE(read.Ok()) << read.Problem().message;
    return read.Ok() ? read.Value() : T{};
}

template <typename T>
void ExpectProblem(const ReadResult<T>& read, FatalErrorCode code, const std::string& message) {
    // ASSERT_FALSE returns only from this helper, not from the calling test.
    ASSERT_FALSE(read.Ok()) << message;
    EXPECT_EQ(read.Problem().code, code) << message;
    EXPECT_EQ(read.Problem().message, message);
}

// Met exactly when the stored value is met: a 64-bit or real requirement
// beyond the 32-bit range once wrapped or was cut to its low bits (3e9 GB of
// disk read as -1294967296, 1,099,511,627,781 MB as 5), and a fraction was
// cut, so 4095.9 MB of video memory passed on a 4095 MB card.
TEST(FieldToRequirement, ConvertsEveryNumberTypeToTheRequirementItMeans) {
    struct Case {
        FieldValue value;
        std::int32_t expected;
        bool exact;
    } cases[] = {
        {IntegerField(FieldType::Byte, 200), 200, true},  // zero-extended, not -56
        {IntegerField(FieldType::Byte, 0), 0, true},
        {IntegerField(FieldType::Int16, -2), -2, true},
        {IntegerField(FieldType::Int16, 32767), 32767, true},
        {IntegerField(FieldType::Int32, INT_MIN), INT_MIN, true},
        {IntegerField(FieldType::Int32, 2048), 2048, true},
        {IntegerField(FieldType::Int64, 1099511627781LL), INT_MAX, false},
        {IntegerField(FieldType::Int64, 0xFFFFFFFFLL), INT_MAX, false},
        {IntegerField(FieldType::Int64, 0x80000000LL), INT_MAX, false},
        {IntegerField(FieldType::Int64, 0x7FFFFFFFLL), INT_MAX, true},
        {IntegerField(FieldType::Int64, -0x100000000LL), INT_MIN, false},
        {IntegerField(FieldType::Int64, -3), -3, true},
        {RealField(FieldType::Float32, 2.75), 3, false},  // rounded up
        {RealField(FieldType::Float32, -2.75), -2, false},
        {RealField(FieldType::Float64, 4095.9), 4096, false},
        {RealField(FieldType::Float64, 4095.0), 4095, true},
        {RealField(FieldType::Float64, -0.5), 0, false},
        {RealField(FieldType::Float64, 3e9), INT_MAX, false},
        {RealField(FieldType::Float64, 1e300), INT_MAX, false},
        {RealField(FieldType::Float64, -1e300), INT_MIN, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValueOf(FieldToRequirement(c.value, kPlace)), c.expected)
            << "type " << static_cast<int>(c.value.type) << " integer " << c.value.integer
            << " real " << c.value.real;
        EXPECT_EQ(IsExactRequirement(c.value), c.exact)
            << "type " << static_cast<int>(c.value.type) << " integer " << c.value.integer
            << " real " << c.value.real;
    }
    // Text is never an exact requirement, whatever digits it holds.
    EXPECT_FALSE(IsExactRequirement(TextField("2048")));
}

TEST(FieldToRequirement, TextIsReportedNamingRecordAndField) {
    ExpectProblem(FieldToRequirement(TextField("2048"), kPlace), kFatalNumberExpected,
                  "未得到所需要的数值型数据（记录 7，字段 5）");
}

TEST(FieldText, GivesTheTextOfATextField) {
    EXPECT_EQ(ValueOf(FieldText(TextField("星际Online"), kPlace)), "星际Online");
    EXPECT_EQ(ValueOf(FieldText(TextField(""), kPlace)), "");
}

TEST(FieldText, ANumberIsATypeMismatch) {
    ExpectProblem(FieldText(IntegerField(FieldType::Int32, 1), FieldPlace{12, 1}),
                  kFatalTypeMismatch, "数据或数组类型不匹配（记录 12，字段 1）");
}

TEST(FieldToDisplayText, KeepsTextAndPrintsNumbersInDecimal) {
    struct Case {
        FieldValue value;
        const char* expected;
    } cases[] = {
        {TextField("高"), "高"},
        {IntegerField(FieldType::Byte, 255), "255"},
        {IntegerField(FieldType::Int16, -300), "-300"},
        {IntegerField(FieldType::Int64, 5000000000LL), "5000000000"},
        {RealField(FieldType::Float64, 1.5), "1.5"},
        {RealField(FieldType::Float32, 512.0), "512"},
        {RealField(FieldType::Float64, 3e9), "3000000000"},
        // Beyond what a requirement could mean, the figure as the CSV writes
        // it rather than its hundreds of digits.
        {RealField(FieldType::Float64, 1e300), "1e+300"},
        {RealField(FieldType::Float64, -1.5e300), "-1.5e+300"},
        {RealField(FieldType::Float32, 1e20f), "1e+20"},
    };
    for (const Case& c : cases) EXPECT_EQ(ValueOf(FieldToDisplayText(c.value, kPlace)), c.expected);
}

TEST(FieldToDisplayText, AnUnknownStoredTypeIsATypeMismatch) {
    // Tag 42 matches no stored type; display reports a type mismatch, while requirement reports
    // that a number was expected.
    FieldValue corrupt = IntegerField(FieldType::Int32, 1);
    corrupt.type = static_cast<FieldType>(42);
    ExpectProblem(FieldToDisplayText(corrupt, kPlace), kFatalTypeMismatch,
                  "数据或数组类型不匹配（记录 7，字段 5）");
    ExpectProblem(FieldToRequirement(corrupt, kPlace), kFatalNumberExpected,
                  "未得到所需要的数值型数据（记录 7，字段 5）");
}

}  // namespace
