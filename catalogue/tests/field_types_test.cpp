/*
 * Checks the kFieldTypes table and its helpers: lookups by tag, suffix and type, how an integer is
 * read from raw bits at its width and sign, whether HoldsInteger matches each width's range, how
 * reals are stored and spelt at their own precision, and the English names and ranges used in
 * messages.
 */
#include "catalogue/field_types.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

using RecordDatabase::FieldKind;
using RecordDatabase::FieldType;
using RecordDatabase::FieldTypeRow;
using RecordDatabase::kFieldTypes;
using RecordDatabase::RowOf;

TEST(FieldTypes, EachTagAndSuffixFindsItsOwnRowAndNoOther) {
    for (const FieldTypeRow& row : kFieldTypes) {
        // Each lookup must return the address of the very row in the table, not an equal copy.
        EXPECT_EQ(RecordDatabase::FindFieldTypeByTag(row.tag), &row) << row.name;
        EXPECT_EQ(RecordDatabase::FindFieldTypeBySuffix(row.suffix), &row) << row.name;
        EXPECT_EQ(RecordDatabase::FindFieldType(row.type), &row) << row.name;
    }
    // Near misses must find nothing: tag 0, a tag just past the last, high-bit tags, the empty
    // suffix, a different case, a trailing space.
    for (const int tag : {0, 8, 0x80, 0xFF})
        EXPECT_EQ(RecordDatabase::FindFieldTypeByTag(static_cast<std::uint8_t>(tag)), nullptr)
            << tag;
    for (const char* suffix : {"", "u16", "I32", "string", "f32 "})
        EXPECT_EQ(RecordDatabase::FindFieldTypeBySuffix(suffix), nullptr) << suffix;
    EXPECT_EQ(RecordDatabase::FindFieldType(static_cast<FieldType>(42)), nullptr);
}

// What the reader makes of a value's little-endian bytes: only the type's
// width counts, and only the signed types read the top bit as the sign.
TEST(FieldTypes, IntegersReadAtTheirWidthAndSignedness) {
    const struct {
        FieldType type;
        std::uint64_t bits;
        std::int64_t expected;
    } cases[] = {
        {FieldType::Byte, 0xFF, 255},
        {FieldType::Byte, 0x1FF, 255},
        {FieldType::Byte, 0x80, 128},
        {FieldType::Int16, 0xFFFE, -2},
        {FieldType::Int16, 0x7FFF, 32767},
        {FieldType::Int16, 0x8000, -32768},
        {FieldType::Int16, 0x10005, 5},
        {FieldType::Int32, 0x80000000, INT_MIN},
        {FieldType::Int32, 0xFFFFFFFF7FFFFFFF, INT_MAX},
        {FieldType::Int64, 0xFFFFFFFFFFFFFFFF, -1},
        {FieldType::Int64, 0x8000000000000000, LLONG_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecordDatabase::IntegerFromBits(RowOf(c.type), c.bits), c.expected)
            << RowOf(c.type).name << " bits " << std::hex << c.bits;
}

// Each integer type holds exactly what its width and signedness allow, so
// the writer refuses what the reader would read back as another number.
TEST(FieldTypes, IntegerRangesAreThoseOfTheirWidth) {
    for (const FieldTypeRow& row : kFieldTypes) {
        if (row.kind != FieldKind::Integer) continue;
        const auto most = static_cast<std::uint64_t>(row.most);
        // A negative `least` cast to uint64 is its two's-complement pattern; for Int16, -32768
        // becomes 0xFFFFFFFFFFFF8000, whose low 16 bits read back as -32768.
        const auto least = static_cast<std::uint64_t>(row.least);
        EXPECT_EQ(RecordDatabase::IntegerFromBits(row, most), row.most) << row.name;
        EXPECT_EQ(RecordDatabase::IntegerFromBits(row, least), row.least) << row.name;
        // Skipped where `most` is LLONG_MAX, since most + 1 would overflow int64.
        if (row.most < LLONG_MAX) {
            EXPECT_NE(RecordDatabase::IntegerFromBits(row, most + 1), row.most + 1) << row.name;
            EXPECT_FALSE(RecordDatabase::HoldsInteger(row, row.most + 1)) << row.name;
        }
        EXPECT_TRUE(RecordDatabase::HoldsInteger(row, row.least)) << row.name;
        EXPECT_TRUE(RecordDatabase::HoldsInteger(row, row.most)) << row.name;
        // Likewise skipped where `least` is LLONG_MIN, so least - 1 never overflows.
        if (row.least > LLONG_MIN) {
            EXPECT_FALSE(RecordDatabase::HoldsInteger(row, row.least - 1)) << row.name;
        }
    }
}

// A real is stored at its type's precision and spelled as the shortest
// decimal that reads back as that stored value.
TEST(FieldTypes, RealsStoreAndSpellAtTheirOwnPrecision) {
    const struct {
        FieldType type;
        double value;
        double stored;
        const char* spelling;
    } cases[] = {
        {FieldType::Float32, 0.1, static_cast<double>(0.1f), "0.1"},
        {FieldType::Float32, 16777217.0, 16777216.0, "16777216"},
        {FieldType::Float64, 0.1, 0.1, "0.1"},
        {FieldType::Float64, 16777217.0, 16777217.0, "16777217"},
        {FieldType::Float64, -2.75, -2.75, "-2.75"},
    };
    for (const auto& c : cases) {
        const RecordDatabase::RealFormat& format = *RowOf(c.type).real;
        // toBits then fromBits gives the value as the file would hold it; `shortest` writes into
        // the buffer and returns the end of what it wrote.
        const double stored = format.fromBits(format.toBits(c.value));
        EXPECT_EQ(stored, c.stored) << RowOf(c.type).name << " " << c.value;
        char buffer[64];
        EXPECT_EQ(std::string(buffer, format.shortest(buffer, buffer + sizeof buffer, stored)),
                  c.spelling)
            << RowOf(c.type).name << " " << c.value;
    }
    // The largest finite 32-bit float, widened to double without change.
    EXPECT_EQ(RowOf(FieldType::Float32).real->largest, 3.4028234663852886e38);
}

TEST(FieldTypes, NamesTheTypesAndRangesInTheToolsWords) {
    const struct {
        FieldType type;
        const char* named;
        const char* range;
    } cases[] = {
        {FieldType::Byte, "a byte", "0 to 255"},
        {FieldType::Int16, "a 16-bit integer", "-32768 to 32767"},
        {FieldType::Int32, "a 32-bit integer", "-2147483648 to 2147483647"},
        {FieldType::Int64, "a 64-bit integer", "a 64-bit integer"},
        {FieldType::Float64, "a 64-bit real", nullptr},
        {FieldType::Text, "text", nullptr},
    };
    // The Int64 case expects its range text to be its name alone; Float64 and Text have no range
    // to check.
    for (const auto& c : cases) {
        EXPECT_EQ(RecordDatabase::NameWithArticle(RowOf(c.type)), c.named);
        if (c.range) {
            EXPECT_EQ(RecordDatabase::RangeText(RowOf(c.type)), c.range);
        }
    }
}

}  // namespace
