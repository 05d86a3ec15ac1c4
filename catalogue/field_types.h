#pragma once
#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

// The stored types a catalogue field may take, in one table: the file's
// reader and writer, the program's conversions and the catalogue tool all
// read a type's tag, width, names and range from its row here, so a new type
// is one more row.
namespace RecordDatabase {

enum class FieldType : std::uint8_t { Byte, Int16, Int32, Int64, Float32, Float64, Text };

// What a value of the type is held as in a FieldValue, and read as.
enum class FieldKind : std::uint8_t { Integer, Real, Text };

// How a real type's value is stored: its bits as the payload, and the
// shortest decimal that reads back as the same stored value.
struct RealFormat {
    double (*fromBits)(std::uint64_t bits);
    std::uint64_t (*toBits)(double value);
    char* (*shortest)(char* first, char* last, double value);
    double largest;  // the largest finite magnitude it stores
};

template <typename Real, typename Bits>
inline constexpr RealFormat kRealFormat = {
    [](std::uint64_t bits) -> double { return std::bit_cast<Real>(static_cast<Bits>(bits)); },
    [](double value) -> std::uint64_t { return std::bit_cast<Bits>(static_cast<Real>(value)); },
    [](char* first, char* last, double value) {
        return std::to_chars(first, last, static_cast<Real>(value)).ptr;
    },
    std::numeric_limits<Real>::max(),
};

struct FieldTypeRow {
    FieldType type;
    std::uint8_t tag;    // the byte before the value in database.dat
    std::uint8_t width;  // bytes of the value; for text, of its length, which the bytes follow
    FieldKind kind;
    const char* suffix;   // how a CSV cell chooses the type: "512:i16"
    const char* example;  // a cell of the type in the tool's usage text
    const char* name;     // in the catalogue tool's English
    std::int64_t least;   // integers: the values the type stores
    std::int64_t most;
    const RealFormat* real;  // reals: how the value is stored
};

template <typename Integer>
inline constexpr std::int64_t kLeast = std::numeric_limits<Integer>::min();
template <typename Integer>
inline constexpr std::int64_t kMost = std::numeric_limits<Integer>::max();

// In the order of FieldType; the tags are the file format's and never change.
inline constexpr FieldTypeRow kFieldTypes[] = {
    {FieldType::Byte, 1, 1, FieldKind::Integer, "u8", "200", "byte", kLeast<std::uint8_t>,
     kMost<std::uint8_t>, nullptr},
    {FieldType::Int16, 2, 2, FieldKind::Integer, "i16", "512", "16-bit integer",
     kLeast<std::int16_t>, kMost<std::int16_t>, nullptr},
    {FieldType::Int32, 3, 4, FieldKind::Integer, "i32", "512", "32-bit integer",
     kLeast<std::int32_t>, kMost<std::int32_t>, nullptr},
    {FieldType::Int64, 4, 8, FieldKind::Integer, "i64", "512", "64-bit integer",
     kLeast<std::int64_t>, kMost<std::int64_t>, nullptr},
    {FieldType::Float32, 5, 4, FieldKind::Real, "f32", "1.5", "32-bit real", 0, 0,
     &kRealFormat<float, std::uint32_t>},
    {FieldType::Float64, 6, 8, FieldKind::Real, "f64", "1.5", "64-bit real", 0, 0,
     &kRealFormat<double, std::uint64_t>},
    {FieldType::Text, 7, 2, FieldKind::Text, "str", "text", "text", 0, 0, nullptr},
};

inline constexpr std::size_t kFieldTypeCount = std::size(kFieldTypes);

consteval bool RowsFollowTheEnum() {
    for (std::size_t i = 0; i < kFieldTypeCount; ++i)
        if (static_cast<std::size_t>(kFieldTypes[i].type) != i) return false;
    return true;
}
static_assert(RowsFollowTheEnum(), "kFieldTypes lists the types in the order of FieldType");

// Nothing for a value outside the enum.
inline const FieldTypeRow* FindFieldType(FieldType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kFieldTypeCount ? &kFieldTypes[index] : nullptr;
}
// `type` must be one of the enum's values.
constexpr const FieldTypeRow& RowOf(FieldType type) {
    return kFieldTypes[static_cast<std::size_t>(type)];
}
constexpr FieldKind KindOf(FieldType type) {
    return RowOf(type).kind;
}

// Each tag's row plus one, 0 for a tag no type has, built when compiling:
// the reader looks up the tag of every field it passes.
inline constexpr auto kRowByTag = [] {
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

// Nothing for a tag no type has.
inline const FieldTypeRow* FindFieldTypeByTag(std::uint8_t tag) {
    const std::uint8_t row = kRowByTag[tag];
    return row != 0 ? &kFieldTypes[row - 1] : nullptr;
}
const FieldTypeRow* FindFieldTypeBySuffix(std::string_view suffix);

// The integer in the low `width` bytes of `bits`: zero-extended where the
// type stores no negative values, sign-extended otherwise.
inline std::int64_t IntegerFromBits(const FieldTypeRow& row, std::uint64_t bits) {
    const unsigned unused = 64 - 8 * row.width;
    if (unused == 0) return static_cast<std::int64_t>(bits);
    bits &= ~std::uint64_t{0} >> unused;
    const std::uint64_t sign = std::uint64_t{1} << (8 * row.width - 1);
    // Two's complement: the sign bit counts negative.
    if (row.least < 0 && (bits & sign) != 0)
        return static_cast<std::int64_t>(bits - sign) - static_cast<std::int64_t>(sign);
    return static_cast<std::int64_t>(bits);
}
inline bool HoldsInteger(const FieldTypeRow& row, std::int64_t value) {
    return value >= row.least && value <= row.most;
}
// "0 to 255"; "a 64-bit integer" where the type holds every 64-bit integer.
std::string RangeText(const FieldTypeRow& row);
// "a byte", "text": the type's name as a sentence of the tool uses it.
std::string NameWithArticle(const FieldTypeRow& row);

}  // namespace RecordDatabase
