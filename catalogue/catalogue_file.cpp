/*
 * Checks a catalogue file's bytes in one pass, then answers record and field queries straight from
 * the kept bytes. Parse checks the header (size limit, magic, version, reserved bytes, record
 * count, section size), then walks every record, letting Validator::CheckField check each field.
 * It stores each record's start offset and a fault for each record that does not have the shape of
 * a game. On any break in structure it fills the optional FileProblem and returns nothing. The
 * accessors find a field by stepping over the fields before it, and do no bounds checks, relying
 * on Parse having checked every byte they read.
 */
#include "catalogue/catalogue_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "catalogue/byte_order.h"
#include "catalogue/field_types.h"
#include "catalogue/game_record.h"
#include "catalogue/gbk_text.h"

// Only ASCII literals in this file: the fuzz build compiles it with a compiler
// that cannot turn literals into GBK.

namespace Catalogue {
namespace {

using RecordDatabase::FieldKind;
using RecordDatabase::FieldTypeRow;
using RecordDatabase::FindFieldTypeByTag;

// The tag of a field that Parse has already validated.
const FieldTypeRow& RowAt(const std::string& bytes, std::size_t offset) {
    // No null check: Parse has rejected every unknown tag, so only bytes that passed it may reach
    // here.
    return *FindFieldTypeByTag(static_cast<std::uint8_t>(bytes[offset]));
}

// Unlike RowAt, this tolerates an unknown tag and answers false for it.
bool IsTextAt(const std::string& bytes, std::size_t offset) {
    const FieldTypeRow* row = FindFieldTypeByTag(static_cast<std::uint8_t>(bytes[offset]));
    return row && row->kind == FieldKind::Text;
}

// Decodes the field at `offset`, which Parse has already validated.
FieldValue DecodeField(const std::string& bytes, std::size_t offset) {
    const FieldTypeRow& row = RowAt(bytes, offset);
    // The value starts right after the one-byte type tag.
    const std::size_t payload = offset + 1;
    FieldValue value;
    value.type = row.type;
    switch (row.kind) {
        case FieldKind::Integer:
            // The row's width in bytes is read little-endian, and IntegerFromBits turns those bits
            // into the integer the row describes.
            value.integer =
                RecordDatabase::IntegerFromBits(row, LoadLittleEndian(bytes, payload, row.width));
            break;
        case FieldKind::Real:
            value.real = row.real->fromBits(LoadLittleEndian(bytes, payload, row.width));
            break;
        case FieldKind::Text: {
            // Text is a little-endian length of kTextLengthBytes bytes followed by that many
            // bytes, copied into the value.
            const auto length =
                static_cast<std::size_t>(LoadLittleEndian(bytes, payload, kTextLengthBytes));
            value.text.assign(bytes, payload + kTextLengthBytes, length);
            break;
        }
    }
    return value;
}

// The bytes a field of a fixed-size type takes with its tag, by tag; 0 for
// text, whose length is in the file, and for unknown tags. Reading a field
// steps over every field before it in its record, so this is one load.
constexpr auto kFixedFieldBytes = [] {
    // Built at compile time and zero-filled, so tags absent from the table and text tags both stay
    // 0. For example, a fixed type of width 4 gets 5: the tag plus 4 bytes.
    std::array<std::uint8_t, 256> bytes{};
    for (const FieldTypeRow& row : RecordDatabase::kFieldTypes)
        if (row.kind != FieldKind::Text) bytes[row.tag] = static_cast<std::uint8_t>(1 + row.width);
    return bytes;
}();

std::size_t FieldSize(const std::string& bytes, std::size_t offset) {
    // A non-zero entry is the whole size. Otherwise it is text, taking tag, length prefix and
    // payload: a 10-byte text takes 1 + kTextLengthBytes + 10.
    if (const std::size_t fixed = kFixedFieldBytes[static_cast<std::uint8_t>(bytes[offset])])
        return fixed;
    return 1 + kTextLengthBytes +
           static_cast<std::size_t>(LoadLittleEndian(bytes, offset + 1, kTextLengthBytes));
}

// Why record `record`, which starts at `start`, is not a game: its first
// field of the wrong kind, or else too few fields.
[[gnu::cold]] RecordFault NotAGame(const std::string& bytes, std::int64_t record, std::size_t start,
                                   int wrongField, std::size_t wrongFieldStart) {
    // A record's first byte is its field count.
    const auto fieldCount = static_cast<unsigned char>(bytes[start]);
    RecordFault fault{static_cast<std::int32_t>(record), {}, {}};
    // A field of the wrong kind is reported ahead of a short record.
    fault.problem = wrongField != 0 ? GameFieldFault(record, wrongField, wrongFieldStart)
                                    : MissingFieldsFault(record, fieldCount, start);
    // The name comes from field 1 only when that field is text. Otherwise, and for a record with
    // no fields, it stays empty.
    if (fieldCount > 0 && IsTextAt(bytes, start + 1))
        fault.name = DecodeField(bytes, start + 1).text;
    return fault;
}

class Validator {
  public:
    // Holds a reference to the bytes, so it must not be used once Parse has moved them away.
    Validator(const std::string& bytes, FileProblem* problem) : bytes_(bytes), problem_(problem) {}

    // Writes the problem only when the caller asked for one. Parse stops at its first failure, so
    // at most one problem is written.
    bool Fail(std::string section, std::int64_t record, int field, std::size_t offset,
              ProblemKind kind, std::string what, std::uint64_t a = 0, std::uint64_t b = 0) {
        if (problem_)
            *problem_ =
                FileProblem{std::move(section), record, field, offset, std::move(what), kind, a, b};
        return false;
    }

    // Needs offset to be at most the size, or the unsigned subtraction wraps. CheckField keeps
    // this by checking Remaining before every step forward.
    std::size_t Remaining(std::size_t offset) const { return bytes_.size() - offset; }

    // Checks one field at `offset` and moves past it; its type's row, or
    // null for a field that breaks the file. Runs for every field of the
    // catalogue, so the words of a failure are put together elsewhere.
    [[gnu::always_inline]] const FieldTypeRow* CheckField(std::int64_t record, int field,
                                                          std::size_t& offset) {
        // Failures report the offset of the field's tag, not of the byte where reading stopped.
        const std::size_t start = offset;
        if (Remaining(offset) < 1)
            return FieldFails(record, field, start, ProblemKind::EndsBeforeFieldType);
        const auto tag = static_cast<std::uint8_t>(bytes_[offset]);
        ++offset;
        const FieldTypeRow* row = FindFieldTypeByTag(tag);
        if (!row) return FieldFails(record, field, start, ProblemKind::UnknownTypeTag, tag);
        if (row->kind == FieldKind::Text) {
            // Checked in order: the length prefix is present, the text fits, the text is storable.
            // Each later check relies on the one before it.
            if (Remaining(offset) < kTextLengthBytes)
                return FieldFails(record, field, start, ProblemKind::EndsInsideTextLength);
            const auto length =
                static_cast<std::size_t>(LoadLittleEndian(bytes_, offset, kTextLengthBytes));
            offset += kTextLengthBytes;
            // Compared against what remains, not as offset + length, so a huge length cannot
            // overflow the sum.
            if (Remaining(offset) < length)
                return FieldFails(record, field, start, ProblemKind::TextPastEnd, length);
            if (!IsStorableText(std::string_view(bytes_).substr(offset, length)))
                return FieldFails(record, field, start, ProblemKind::TextNotGbk);
            offset += length;
            return row;
        }
        if (Remaining(offset) < row->width)
            return FieldFails(record, field, start, ProblemKind::EndsInsideValue);
        // A NaN or infinite real breaks the file, so every real that DecodeField later decodes is
        // finite.
        if (row->kind == FieldKind::Real &&
            !std::isfinite(row->real->fromBits(LoadLittleEndian(bytes_, offset, row->width))))
            return FieldFails(record, field, start, ProblemKind::RealNotFinite);
        offset += row->width;
        return row;
    }

  private:
    // Kept out of line and cold, so the inlined CheckField that runs for every field does not
    // carry the string building.
    [[gnu::noinline, gnu::cold]] const FieldTypeRow* FieldFails(std::int64_t record, int field,
                                                                std::size_t start, ProblemKind kind,
                                                                std::uint64_t a = 0) {
        std::string what;
        switch (kind) {
            case ProblemKind::EndsBeforeFieldType:
                what = "the file ends before the field's type";
                break;
            case ProblemKind::UnknownTypeTag:
                what = "unknown type tag " + std::to_string(a);
                break;
            case ProblemKind::EndsInsideTextLength:
                what = "the file ends inside the text length";
                break;
            case ProblemKind::TextPastEnd:
                what = "text of " + std::to_string(a) + " bytes runs past the end of the file";
                break;
            case ProblemKind::TextNotGbk:
                what = "text is not well-formed GBK (or holds a NUL)";
                break;
            case ProblemKind::EndsInsideValue:
                what = "the file ends inside the field's value";
                break;
            case ProblemKind::RealNotFinite:
                what = "a real that is not a finite number";
                break;
            default:
                what = "the field cannot be read";
                break;
        }
        // The tag or the text length goes in as the first number; the second stays 0.
        Fail("records", record, field, start, kind, std::move(what), a);
        return nullptr;
    }

    const std::string& bytes_;
    FileProblem* problem_;
};

}  // namespace

std::optional<CatalogueFile> CatalogueFile::Parse(std::string bytes, FileProblem* problem) {
    Validator check(bytes, problem);
    // The size limit is checked before anything else is read.
    if (bytes.size() > kMaxFileBytes) {
        check.Fail("file", 0, 0, 0, ProblemKind::TooLarge,
                   "larger than " + std::to_string(kMaxFileBytes) + " bytes", kMaxFileBytes);
        return std::nullopt;
    }
    // The header has to be present before the fixed fields at offsets 4 through 15 are loaded
    // below.
    if (bytes.size() < kHeaderSize) {
        check.Fail("header", 0, 0, 0, ProblemKind::ShorterThanHeader,
                   "the file is shorter than the " + std::to_string(kHeaderSize) + "-byte header",
                   kHeaderSize);
        return std::nullopt;
    }
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        check.Fail("header", 0, 0, 0, ProblemKind::WrongMagic,
                   "not a catalogue file (wrong magic)");
        return std::nullopt;
    }
    const auto version = LoadLittleEndian(bytes, 4, 2);
    if (version != kFormatVersion) {
        check.Fail("header", 0, 0, 4, ProblemKind::UnsupportedVersion,
                   "unsupported format version " + std::to_string(version), version);
        return std::nullopt;
    }
    if (LoadLittleEndian(bytes, 6, 2) != 0) {
        check.Fail("header", 0, 0, 6, ProblemKind::ReservedNotZero, "reserved bytes are not zero");
        return std::nullopt;
    }
    const auto count = LoadLittleEndian(bytes, 8, 4);
    const auto sectionSize = LoadLittleEndian(bytes, 12, 4);
    const std::size_t actualSection = bytes.size() - kHeaderSize;
    // The section must match exactly. For example, a header announcing 100 bytes over a section of
    // 90 reports Truncated with the numbers 100 and 90.
    if (sectionSize != actualSection) {
        const bool truncated = sectionSize > actualSection;
        check.Fail("header", 0, 0, 12,
                   truncated ? ProblemKind::Truncated : ProblemKind::TrailingBytes,
                   "the header announces " + std::to_string(sectionSize) +
                       " bytes of records but the file holds " + std::to_string(actualSection) +
                       (truncated ? " (truncated)" : " (trailing bytes)"),
                   sectionSize, actualSection);
        return std::nullopt;
    }
    // Every record takes at least its one-byte field count, so a count above
    // the section size is a lie; checked before the offset table is reserved.
    if (count > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) ||
        count > actualSection) {
        check.Fail("header", 0, 0, 8, ProblemKind::CountCannotFit,
                   "record count " + std::to_string(count) + " cannot fit in " +
                       std::to_string(actualSection) + " bytes of records",
                   count, actualSection);
        return std::nullopt;
    }

    CatalogueFile file;
    // Reserving is bounded here, because the count has just been limited to the section's size.
    file.recordOffsets_.reserve(static_cast<std::size_t>(count));
    std::size_t offset = kHeaderSize;
    for (std::uint64_t r = 0; r < count; ++r) {
        const auto record = static_cast<std::int64_t>(r + 1);
        // Each record needs at least its field-count byte.
        if (check.Remaining(offset) < 1) {
            check.Fail("records", record, 0, offset, ProblemKind::EndsBeforeRecord,
                       "the file ends after " + std::to_string(r) + " of " + std::to_string(count) +
                           " records",
                       r, count);
            return std::nullopt;
        }
        const std::size_t recordStart = offset;
        // The stored offset points at the count byte, where FieldCount, FieldOffset and Record all
        // start.
        file.recordOffsets_.push_back(static_cast<std::uint32_t>(offset));
        const auto fieldCount = static_cast<unsigned char>(bytes[offset]);
        ++offset;
        // The first of the game's own fields whose kind is wrong, 1-based.
        int wrongField = 0;
        std::size_t wrongFieldStart = 0;
        // Every field is checked, including any beyond kGameFieldCount, so extra fields are
        // allowed but must still be well formed.
        for (int f = 0; f < fieldCount; ++f) {
            const std::size_t fieldStart = offset;
            const FieldTypeRow* row = check.CheckField(record, f + 1, offset);
            if (!row) return std::nullopt;
            // Only the game's own leading fields are matched against their kinds, and only the
            // first mismatch is kept.
            if (f < kGameFieldCount && wrongField == 0 && !FitsGameField(f, row->kind)) {
                wrongField = f + 1;
                wrongFieldStart = fieldStart;
            }
        }
        // A record that is not a game stays in the file. Its fault is appended in record order,
        // which keeps recordFaults_ sorted for IsGame's binary search.
        if (wrongField != 0 || fieldCount < kGameFieldCount)
            file.recordFaults_.push_back(
                NotAGame(bytes, record, recordStart, wrongField, wrongFieldStart));
    }
    // The records can end before the section does even when the header's size matched, so leftover
    // bytes are caught here.
    if (offset != bytes.size()) {
        check.Fail("records", 0, 0, offset, ProblemKind::BytesAfterRecords,
                   std::to_string(bytes.size() - offset) + " bytes follow the last of " +
                       std::to_string(count) + " records",
                   bytes.size() - offset, count);
        return std::nullopt;
    }
    // The bytes move only after validation, when the Validator's reference is no longer used.
    file.bytes_ = std::move(bytes);
    return file;
}

bool CatalogueFile::IsGame(std::int32_t record) const {
    // Records here are 0-based and fault numbers 1-based. For example, record 4 searches for 5,
    // and a fault numbered 5 means the record is not a game.
    const auto fault = std::lower_bound(
        recordFaults_.begin(), recordFaults_.end(), record + 1,
        [](const RecordFault& f, std::int32_t number) { return f.record < number; });
    return fault == recordFaults_.end() || fault->record != record + 1;
}

int CatalogueFile::FieldCount(std::int32_t record) const {
    // No bounds check: the record must be in [0, count).
    return static_cast<unsigned char>(bytes_[recordOffsets_[static_cast<std::size_t>(record)]]);
}

std::size_t CatalogueFile::FieldOffset(std::int32_t record, int field) const {
    std::size_t offset = recordOffsets_[static_cast<std::size_t>(record)] + 1;
    // Costs one step per earlier field; a fixed-size field is one table load, a text field one
    // load of its length.
    for (int f = 0; f < field; ++f) offset += FieldSize(bytes_, offset);
    return offset;
}

FieldValue CatalogueFile::Field(std::int32_t record, int field) const {
    return DecodeField(bytes_, FieldOffset(record, field));
}

std::string_view CatalogueFile::TextOf(std::int32_t record, int field) const {
    const std::size_t offset = FieldOffset(record, field);
    // A field that is not text gives an empty view. A text view points into bytes_ and lasts as
    // long as this object.
    if (!IsTextAt(bytes_, offset)) return {};
    const auto length =
        static_cast<std::size_t>(LoadLittleEndian(bytes_, offset + 1, kTextLengthBytes));
    return std::string_view(bytes_).substr(offset + 1 + kTextLengthBytes, length);
}

CatalogueRecord CatalogueFile::Record(std::int32_t record) const {
    CatalogueRecord result;
    const int count = FieldCount(record);
    result.fields.reserve(static_cast<std::size_t>(count));
    // Decodes and steps forward in one walk, rather than calling Field for each field and walking
    // again from the start every time.
    std::size_t offset = recordOffsets_[static_cast<std::size_t>(record)] + 1;
    for (int f = 0; f < count; ++f) {
        result.fields.push_back(DecodeField(bytes_, offset));
        offset += FieldSize(bytes_, offset);
    }
    return result;
}

}  // namespace Catalogue
