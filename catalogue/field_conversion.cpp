#include "catalogue/field_conversion.h"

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

ReadResult<std::int32_t> FieldToInt32(const FieldValue& value, FieldPlace place) {
    if (const FieldTypeRow* row = RecordDatabase::FindFieldType(value.type)) {
        switch (row->kind) {
            case FieldKind::Integer: {
                // Taken at its stored width first, as the file holds it; then
                // a wider integer keeps its low 32 bits.
                const std::int64_t stored = RecordDatabase::IntegerFromBits(
                    *row, static_cast<std::uint64_t>(value.integer));
                return static_cast<std::int32_t>(static_cast<std::uint32_t>(stored));
            }
            case FieldKind::Real:
                return TruncateToInt32(value.real);
            case FieldKind::Text:
                break;
        }
    }
    return ProblemAt(kFatalNumberExpected, "未得到所需要的数值型数据", place);
}

ReadResult<std::string> FieldText(const FieldValue& value, FieldPlace place) {
    const FieldTypeRow* row = RecordDatabase::FindFieldType(value.type);
    if (!row || row->kind != FieldKind::Text)
        return ProblemAt(kFatalTypeMismatch, "数据或数组类型不匹配", place);
    return value.text;
}

ReadResult<std::string> FieldToDisplayText(const FieldValue& value, FieldPlace place) {
    if (const FieldTypeRow* row = RecordDatabase::FindFieldType(value.type)) {
        switch (row->kind) {
            case FieldKind::Text:
                return value.text;
            case FieldKind::Integer:
                return IntToText(value.integer);
            case FieldKind::Real:
                return RealToText(value.real);
        }
    }
    return ProblemAt(kFatalTypeMismatch, "数据或数组类型不匹配", place);
}
