/*
 * Checks that EncodeCatalogue lays out the header and each field type byte by byte in
 * little-endian order. It also checks that every value the format cannot hold is refused with an
 * error naming the record, the field and the reason.
 */
#include "catalogue/catalogue_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "catalogue/tests/catalogue_bytes.h"

using namespace Catalogue;
using namespace CatalogueTest;

TEST(CatalogueWriter, LaysOutHeaderAndFieldsLittleEndian) {
    const std::string bytes =
        Encode({{{TextField("AB"), ByteField(200), Int16Field(-2), Int32Field(0x01020304),
                  Int64Field(-1), Float32Field(1.5f), Float64Field(-2.0)}}});
    // Header: magic, version 1 with zero reserved bytes, 1 record, 39 section bytes. The 39 is 1
    // (field count) + 5 (text) + 2 (byte) + 3 (int16) + 5 (int32) + 9 (int64) + 5 (float32) + 9
    // (float64); each field starts with its type tag, 1 to 7.
    const std::string expected =
        "VCAT" + Bytes({1, 0, 0, 0, 1, 0, 0, 0, 39, 0, 0, 0}) +
        Bytes({7,                                                    // field count
               7, 2,    0,    'A',  'B',                             // text, length 2
               1, 200,                                               // byte
               2, 0xFE, 0xFF,                                        // int16 -2
               3, 4,    3,    2,    1,                               // int32
               4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,    // int64 -1
               5, 0,    0,    0xC0, 0x3F,                            // float32 1.5
               6, 0,    0,    0,    0,    0,    0,    0,    0xC0});  // float64 -2
    EXPECT_EQ(bytes, expected);
}

TEST(CatalogueWriter, RefusesValuesItCannotStore) {
    // Builds the FieldValue by hand rather than through the typed helpers, so that values out of a
    // type's range can be set.
    const auto integer = [](RecordDatabase::FieldType type, std::int64_t value) {
        FieldValue field;
        field.type = type;
        field.integer = value;
        return field;
    };
    const auto real = [](RecordDatabase::FieldType type, double value) {
        FieldValue field;
        field.type = type;
        field.real = value;
        return field;
    };
    using T = RecordDatabase::FieldType;
    struct Case {
        const char* name;
        FieldValue value;
        const char* error;
    } cases[] = {
        {"byte below 0", integer(T::Byte, -1), "record 1, field 2: value -1 does not fit a byte"},
        {"byte above 255", integer(T::Byte, 256), "does not fit a byte"},
        {"int16 overflow", integer(T::Int16, 32768), "does not fit a 16-bit integer"},
        {"int32 overflow", integer(T::Int32, std::int64_t{1} << 31),
         "does not fit a 32-bit integer"},
        {"float32 overflow", real(T::Float32, 1e39), "finite 32-bit float"},
        {"float32 NaN", real(T::Float32, std::numeric_limits<double>::quiet_NaN()),
         "finite 32-bit float"},
        {"float64 infinity", real(T::Float64, std::numeric_limits<double>::infinity()),
         "not a finite number"},
        {"text too long", TextField(std::string(kMaxTextBytes + 1, 'x')), "longer than 65535"},
        {"text with NUL", TextField(std::string("a\0b", 3)), "not well-formed GBK"},
        {"lone lead byte", TextField("ab\x81"), "not well-formed GBK"},
        {"lone 0x80", TextField("\x80"), "not well-formed GBK"},
        {"bad trail byte", TextField("\xB0\x20"), "not well-formed GBK"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The bad value always follows a valid text, making it field 2 of record 1, as the first
        // case's expected message shows.
        const std::vector<CatalogueRecord> records = {{{TextField("ok"), c.value}}};
        EXPECT_FALSE(EncodeCatalogue(records, &error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    // One field more than kMaxFieldsPerRecord; the round-trip test in the file reader's tests
    // shows that exactly kMaxFieldsPerRecord is accepted.
    const std::vector<CatalogueRecord> tooWide = {
        {std::vector<FieldValue>(kMaxFieldsPerRecord + 1, ByteField(1))}};
    EXPECT_FALSE(EncodeCatalogue(tooWide, &error));
    EXPECT_NE(error.find("256 fields"), std::string::npos) << error;
}
