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

constexpr FieldPlace kPlace{7, 5};

// The value converted; a failure naming the problem when there is none.
template <typename T>
T ValueOf(const ReadResult<T>& read) {
    EXPECT_TRUE(read.Ok()) << read.Problem().message;
    return read.Ok() ? read.Value() : T{};
}

template <typename T>
void ExpectProblem(const ReadResult<T>& read, FatalErrorCode code, const std::string& message) {
    ASSERT_FALSE(read.Ok()) << message;
    EXPECT_EQ(read.Problem().code, code) << message;
    EXPECT_EQ(read.Problem().message, message);
}

TEST(FieldToInt32, ConvertsEveryNumberType) {
    struct Case {
        FieldValue value;
        std::int32_t expected;
    } cases[] = {
        {IntegerField(FieldType::Byte, 200), 200},  // zero-extended, not -56
        {IntegerField(FieldType::Byte, 0), 0},
        {IntegerField(FieldType::Int16, -2), -2},
        {IntegerField(FieldType::Int16, 32767), 32767},
        {IntegerField(FieldType::Int32, INT_MIN), INT_MIN},
        {IntegerField(FieldType::Int32, 2048), 2048},
        {IntegerField(FieldType::Int64, 0x100000005LL), 5},  // low 32 bits
        {IntegerField(FieldType::Int64, 0xFFFFFFFFLL), -1},
        {IntegerField(FieldType::Int64, 0x80000000LL), INT_MIN},
        {IntegerField(FieldType::Int64, -3), -3},
        {RealField(FieldType::Float32, 2.75), 2},  // toward zero
        {RealField(FieldType::Float32, -2.75), -2},
        {RealField(FieldType::Float64, 2048.999), 2048},
        {RealField(FieldType::Float64, -0.5), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueOf(FieldToInt32(c.value, kPlace)), c.expected)
            << "type " << static_cast<int>(c.value.type) << " integer " << c.value.integer
            << " real " << c.value.real;
}

TEST(FieldToInt32, TextIsReportedNamingRecordAndField) {
    ExpectProblem(FieldToInt32(TextField("2048"), kPlace), kFatalNumberExpected,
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
    };
    for (const Case& c : cases) EXPECT_EQ(ValueOf(FieldToDisplayText(c.value, kPlace)), c.expected);
}

TEST(FieldToDisplayText, AnUnknownStoredTypeIsATypeMismatch) {
    FieldValue corrupt = IntegerField(FieldType::Int32, 1);
    corrupt.type = static_cast<FieldType>(42);
    ExpectProblem(FieldToDisplayText(corrupt, kPlace), kFatalTypeMismatch,
                  "数据或数组类型不匹配（记录 7，字段 5）");
    ExpectProblem(FieldToInt32(corrupt, kPlace), kFatalNumberExpected,
                  "未得到所需要的数值型数据（记录 7，字段 5）");
}

}  // namespace
