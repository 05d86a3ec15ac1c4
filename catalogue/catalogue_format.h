#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "catalogue/field_types.h"
#include "catalogue/record_database.h"

// The database.dat format (docs/catalogue-format.md): a versioned,
// little-endian file of records whose fields carry their stored type. Its
// reader is catalogue_file.h, its writer catalogue_writer.h.
namespace Catalogue {

using RecordDatabase::FieldType;
using RecordDatabase::FieldValue;

inline constexpr char kMagic[4] = {'V', 'C', 'A', 'T'};
inline constexpr std::uint16_t kFormatVersion = 1;
inline constexpr std::size_t kHeaderSize = 16;
inline constexpr std::size_t kMaxTextBytes = 0xFFFF;
inline constexpr std::size_t kMaxFieldsPerRecord = 0xFF;
// Far above any real catalogue (100,000 games take about 7 MB); a larger
// file is refused before anything is allocated for it.
inline constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

// Every text field's length takes as many bytes as kMaxTextBytes needs.
inline constexpr std::size_t kTextLengthBytes = RecordDatabase::RowOf(FieldType::Text).width;
static_assert(kMaxTextBytes == (std::uint64_t{1} << (8 * kTextLengthBytes)) - 1);
consteval bool TextLengthsAreAlike() {
    for (const RecordDatabase::FieldTypeRow& row : RecordDatabase::kFieldTypes)
        if (row.kind == RecordDatabase::FieldKind::Text && row.width != kTextLengthBytes)
            return false;
    return true;
}
static_assert(TextLengthsAreAlike(), "every text type's length has the same width");

struct CatalogueRecord {
    std::vector<FieldValue> fields;
};

}  // namespace Catalogue
