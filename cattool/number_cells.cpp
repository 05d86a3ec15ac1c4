#include "cattool/number_cells.h"

#include <charconv>
#include <cmath>

#include "catalogue/field_types.h"
#include "cattool/control_pictures.h"

namespace CatalogueCsv {
namespace {

using Catalogue::FieldType;
using Catalogue::FieldValue;
using RecordDatabase::FieldKind;
using RecordDatabase::FieldTypeRow;
using RecordDatabase::RowOf;

// What a number cell without a suffix takes when it is not an integer.
constexpr FieldType kUnsuffixedReal = FieldType::Float64;

// The text in single quotes, for messages; a control character as its
// picture, or a CR would send a terminal back over the message.
std::string Quoted(std::string_view text) {
    return '\'' + WithPictures(text) + '\'';
}

bool IsIntegerSyntax(std::string_view text) {
    std::size_t i = text.starts_with('-') ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

template <typename T>
bool ParseWhole(std::string_view text, T& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// The integer type of the fewest bytes that holds the value; the first of
// the table's rows where two are as wide.
FieldType NarrowestIntegerType(std::int64_t value) {
    const FieldTypeRow* narrowest = nullptr;
    for (const FieldTypeRow& row : RecordDatabase::kFieldTypes)
        if (row.kind == FieldKind::Integer && RecordDatabase::HoldsInteger(row, value) &&
            (!narrowest || row.width < narrowest->width))
            narrowest = &row;
    return narrowest->type;  // the 64-bit integer holds every value
}

}  // namespace

std::optional<FieldValue> ParseNumberCell(std::string_view cell, std::string& error) {
    std::string_view body = cell;
    const FieldTypeRow* chosen = nullptr;
    if (const auto colon = cell.rfind(':'); colon != std::string_view::npos) {
        chosen = RecordDatabase::FindFieldTypeBySuffix(cell.substr(colon + 1));
        if (chosen) body = cell.substr(0, colon);
    }
    FieldValue value;
    if (chosen && chosen->kind == FieldKind::Text) {
        value.type = chosen->type;
        if (!CellToText(body, value.text, error)) return std::nullopt;
        return value;
    }
    if (body.empty()) {
        error = "the cell is empty; a number is needed";
        return std::nullopt;
    }
    const bool wantsInteger = chosen && chosen->kind == FieldKind::Integer;
    if (IsIntegerSyntax(body) && (!chosen || wantsInteger)) {
        if (!ParseWhole(body, value.integer)) {
            error = Quoted(body) + " is too large for a 64-bit integer";
            return std::nullopt;
        }
        value.type = chosen ? chosen->type : NarrowestIntegerType(value.integer);
        const FieldTypeRow& row = RowOf(value.type);
        if (!RecordDatabase::HoldsInteger(row, value.integer)) {
            error = Quoted(body) + " does not fit :" + row.suffix + " (" +
                    RecordDatabase::RangeText(row) + ")";
            return std::nullopt;
        }
        return value;
    }
    if (wantsInteger) {
        error = Quoted(body) + " is not an integer, as :" + chosen->suffix + " needs";
        return std::nullopt;
    }
    if (!ParseWhole(body, value.real) || !std::isfinite(value.real)) {
        error =
            Quoted(cell) + " is not a number (text in a number column is written as 'text:str')";
        return std::nullopt;
    }
    const FieldTypeRow& row = chosen ? *chosen : RowOf(kUnsuffixedReal);
    if (std::fabs(value.real) > row.real->largest) {
        error = Quoted(body) + " is too large for :" + row.suffix;
        return std::nullopt;
    }
    value.type = row.type;
    // Kept as the file will store it, so the record compares equal to what
    // the file reads back.
    value.real = row.real->fromBits(row.real->toBits(value.real));
    return value;
}

std::string FormatNumberCell(const FieldValue& value) {
    const FieldTypeRow& row = RowOf(value.type);
    switch (row.kind) {
        case FieldKind::Integer: {
            std::string text = std::to_string(value.integer);
            if (NarrowestIntegerType(value.integer) != value.type)
                text += std::string(":") + row.suffix;
            return text;
        }
        case FieldKind::Real: {
            char buffer[64];
            std::string text(buffer,
                             row.real->shortest(buffer, buffer + sizeof buffer, value.real));
            // Without a suffix only a real with a point or exponent reads back
            // as this type.
            if (value.type != kUnsuffixedReal || IsIntegerSyntax(text))
                text += std::string(":") + row.suffix;
            return text;
        }
        case FieldKind::Text:
            break;
    }
    return value.text + ":" + row.suffix;  // the caller converts text to UTF-8 first
}

}  // namespace CatalogueCsv
