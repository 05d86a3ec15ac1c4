#include "catalogue/field_types.h"

#include <array>

// Only ASCII literals in this file: the fuzz build compiles it with a compiler
// that cannot turn literals into GBK.

namespace RecordDatabase {

namespace {

// Each tag's row plus one, 0 for a tag no type has: the reader looks up every
// field's tag, so this is built from the rows when compiling.
constexpr auto kRowByTag = [] {
    std::array<std::uint8_t, 256> rows{};
    for (std::size_t i = 0; i < kFieldTypeCount; ++i)
        rows[kFieldTypes[i].tag] = static_cast<std::uint8_t>(i + 1);
    return rows;
}();

consteval bool TagsAreDistinct() {
    std::size_t used = 0;
    for (const std::uint8_t row : kRowByTag) used += row != 0 ? 1 : 0;
    return used == kFieldTypeCount;
}
static_assert(TagsAreDistinct(), "two field types share a tag");

}  // namespace

const FieldTypeRow* FindFieldTypeByTag(std::uint8_t tag) {
    const std::uint8_t row = kRowByTag[tag];
    return row != 0 ? &kFieldTypes[row - 1] : nullptr;
}

const FieldTypeRow* FindFieldTypeBySuffix(std::string_view suffix) {
    for (const FieldTypeRow& row : kFieldTypes)
        if (suffix == row.suffix) return &row;
    return nullptr;
}

std::int64_t IntegerFromBits(const FieldTypeRow& row, std::uint64_t bits) {
    const unsigned unused = 64 - 8 * row.width;
    if (unused == 0) return static_cast<std::int64_t>(bits);
    bits &= ~std::uint64_t{0} >> unused;
    const std::uint64_t sign = std::uint64_t{1} << (8 * row.width - 1);
    // Two's complement: the sign bit counts negative.
    if (row.least < 0 && (bits & sign) != 0)
        return static_cast<std::int64_t>(bits - sign) - static_cast<std::int64_t>(sign);
    return static_cast<std::int64_t>(bits);
}

std::string RangeText(const FieldTypeRow& row) {
    if (row.least == kLeast<std::int64_t> && row.most == kMost<std::int64_t>)
        return NameWithArticle(row);
    return std::to_string(row.least) + " to " + std::to_string(row.most);
}

std::string NameWithArticle(const FieldTypeRow& row) {
    if (row.kind == FieldKind::Text) return row.name;
    return std::string("a ") + row.name;
}

}  // namespace RecordDatabase
