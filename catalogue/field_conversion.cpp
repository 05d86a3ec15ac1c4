#include "catalogue/field_conversion.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "base/convert.h"
#include "catalogue/field_types.h"

using RecordDatabase::FieldKind;
using RecordDatabase::FieldTypeRow;
using RecordDatabase::FieldValue;

namespace {

ReadProblem ProblemAt(FatalErrorCode code, std::string_view what, FieldPlace place) {
    std::string message(what);
    message += "（记录 ";
    message += IntToText(place.record);
    message += "，字段 ";
    message += IntToText(place.field);
    message += "）";
    return {code, message};
}

}  // namespace

namespace {

constexpr double kLeast = std::numeric_limits<std::int32_t>::min();
constexpr double kMost = std::numeric_limits<std::int32_t>::max();

// The stored number as a real; false for text or an unknown type. Every
// integer the file can hold is within a real's reach for these comparisons.
bool StoredNumber(const FieldValue& value, double* number) {
    const FieldTypeRow* row = RecordDatabase::FindFieldType(value.type);
    if (!row) return false;
    switch (row->kind) {
        case FieldKind::Integer:
            // Taken at its stored width, as the file holds it.
            *number = static_cast<double>(
                RecordDatabase::IntegerFromBits(*row, static_cast<std::uint64_t>(value.integer)));
            return true;
        case FieldKind::Real:
            *number = value.real;
            return true;
        case FieldKind::Text:
            break;
    }
    return false;
}

}  // namespace

ReadResult<std::int32_t> FieldToRequirement(const FieldValue& value, FieldPlace place) {
    double number = 0;
    if (!StoredNumber(value, &number))
        return ProblemAt(kFatalNumberExpected, "未得到所需要的数值型数据", place);
    // A real that is not finite never reaches here: the reader refuses it.
    const double needed = std::ceil(number);
    if (needed <= kLeast) return std::numeric_limits<std::int32_t>::min();
    if (needed >= kMost) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(needed);
}

std::optional<std::int64_t> FieldToFigure(const FieldValue& value) {
    const FieldTypeRow* row = RecordDatabase::FindFieldType(value.type);
    if (!row || row->kind == FieldKind::Text) return std::nullopt;
    if (row->kind == FieldKind::Integer)
        return RecordDatabase::IntegerFromBits(*row, static_cast<std::uint64_t>(value.integer));
    // 2^63 is the first real beyond the range; every real below it converts.
    constexpr double kBeyond64 = 9223372036854775808.0;
    const double needed = std::ceil(value.real);
    if (needed >= kBeyond64) return std::numeric_limits<std::int64_t>::max();
    if (needed < -kBeyond64) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(needed);
}

std::optional<std::int32_t> FieldToRecommendation(const FieldValue& value) {
    const ReadResult<std::int32_t> number = FieldToRequirement(value, FieldPlace{0, 0});
    if (!number.Ok()) return std::nullopt;
    return number.Value();
}

bool IsExactRequirement(const FieldValue& value) {
    double number = 0;
    return StoredNumber(value, &number) && number == std::floor(number) && number >= kLeast &&
           number <= kMost;
}

bool IsBelowZero(const FieldValue& value) {
    double number = 0;
    return StoredNumber(value, &number) && number < 0;
}

ReadResult<std::string> FieldText(const FieldValue& value, FieldPlace place) {
    const FieldTypeRow* row = RecordDatabase::FindFieldType(value.type);
    if (!row || row->kind != FieldKind::Text)
        return ProblemAt(kFatalTypeMismatch, "数据或数组类型不匹配", place);
    return value.text;
}

namespace {

constexpr double kLongestPlainReal = 1e15;

}  // namespace

ReadResult<std::string> FieldToDisplayText(const FieldValue& value, FieldPlace place) {
    if (const FieldTypeRow* row = RecordDatabase::FindFieldType(value.type)) {
        switch (row->kind) {
            case FieldKind::Text:
                return value.text;
            case FieldKind::Integer:
                return IntToText(value.integer);
            case FieldKind::Real:
                // A figure no game could mean is not worth its hundreds of
                // digits: it is shown as the CSV writes it ("1e+300").
                if (std::fabs(value.real) >= kLongestPlainReal) {
                    char buffer[64];
                    return std::string(
                        buffer, row->real->shortest(buffer, buffer + sizeof buffer, value.real));
                }
                return RealToText(value.real);
        }
    }
    return ProblemAt(kFatalTypeMismatch, "数据或数组类型不匹配", place);
}
