#include "catalogue/catalogue_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "catalogue/field_numbers.h"
#include "catalogue/field_types.h"

// Only ASCII literals in this file: the fuzz build compiles it with a compiler
// that cannot turn literals into GBK.

namespace Catalogue {
namespace {

using RecordDatabase::FieldKind;
using RecordDatabase::FieldTypeRow;
using RecordDatabase::FindFieldTypeByTag;
using RecordDatabase::RowOf;

// Every text field's length takes as many bytes as kMaxTextBytes needs.
constexpr std::size_t kTextLengthBytes = RowOf(FieldType::Text).width;
static_assert(kMaxTextBytes == (std::uint64_t{1} << (8 * kTextLengthBytes)) - 1);
consteval bool TextLengthsAreAlike() {
    for (const FieldTypeRow& row : RecordDatabase::kFieldTypes)
        if (row.kind == FieldKind::Text && row.width != kTextLengthBytes) return false;
    return true;
}
static_assert(TextLengthsAreAlike(), "every text type's length has the same width");

// The tag of a field that Parse has already validated.
const FieldTypeRow& RowAt(const std::string& bytes, std::size_t offset) {
    return *FindFieldTypeByTag(static_cast<std::uint8_t>(bytes[offset]));
}

bool IsTextAt(const std::string& bytes, std::size_t offset) {
    const FieldTypeRow* row = FindFieldTypeByTag(static_cast<std::uint8_t>(bytes[offset]));
    return row && row->kind == FieldKind::Text;
}

constexpr int kGameFieldCount = CatalogueField::kLastRequirement;

// `size` bytes at `offset`, which the caller has checked are there.
std::uint64_t LoadLittleEndian(const std::string& bytes, std::size_t offset, std::size_t size) {
    // Where eight bytes are there, one load cut to `size`: the widths come
    // from the type table, and a loop of unknown length slowed every read.
    if constexpr (std::endian::native == std::endian::little) {
        if (bytes.size() - offset >= 8) {
            std::uint64_t value;
            std::memcpy(&value, bytes.data() + offset, 8);
            return size >= 8 ? value : value & ((std::uint64_t{1} << (8 * size)) - 1);
        }
    }
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

void StoreLittleEndian(std::string& out, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool IsGbkLead(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}
bool IsGbkTrail(unsigned char c) {
    return c >= 0x40 && c <= 0xFE && c != 0x7F;
}

// Decodes the field at `offset`, which Parse has already validated.
FieldValue DecodeField(const std::string& bytes, std::size_t offset) {
    const FieldTypeRow& row = RowAt(bytes, offset);
    const std::size_t payload = offset + 1;
    FieldValue value;
    value.type = row.type;
    switch (row.kind) {
        case FieldKind::Integer:
            value.integer =
                RecordDatabase::IntegerFromBits(row, LoadLittleEndian(bytes, payload, row.width));
            break;
        case FieldKind::Real:
            value.real = row.real->fromBits(LoadLittleEndian(bytes, payload, row.width));
            break;
        case FieldKind::Text: {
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
    std::array<std::uint8_t, 256> bytes{};
    for (const FieldTypeRow& row : RecordDatabase::kFieldTypes)
        if (row.kind != FieldKind::Text) bytes[row.tag] = static_cast<std::uint8_t>(1 + row.width);
    return bytes;
}();

std::size_t FieldSize(const std::string& bytes, std::size_t offset) {
    if (const std::size_t fixed = kFixedFieldBytes[static_cast<std::uint8_t>(bytes[offset])])
        return fixed;
    return 1 + kTextLengthBytes +
           static_cast<std::size_t>(LoadLittleEndian(bytes, offset + 1, kTextLengthBytes));
}

// A game record: a text name, a text type, then four numbers. Further
// fields are allowed and never read.
constexpr auto kGameFieldIsText = [] {
    std::array<bool, kGameFieldCount> text{};
    text[CatalogueField::kName - 1] = true;
    text[CatalogueField::kType - 1] = true;
    return text;
}();
static_assert(CatalogueField::kFirstRequirement == 3 &&
              CatalogueField::kLastRequirement == kGameFieldCount);

// Why field `field` (1-based, one of the game's own) of a game record is
// wrong when its kind is not the one above.
FileProblem GameFieldFault(std::int64_t record, int field, std::size_t offset) {
    const auto fault = [&](ProblemKind kind, const char* what) {
        return FileProblem{"records", record, field, offset, what, kind};
    };
    if (field == CatalogueField::kName)
        return fault(ProblemKind::NameNotText, "the name is not text");
    if (field == CatalogueField::kType)
        return fault(ProblemKind::TypeNotText, "the type is not text");
    return fault(ProblemKind::RequirementNotNumber, "text where a number is needed");
}

// Why record `record`, which starts at `start`, is not a game: its first
// field of the wrong kind, or else too few fields.
[[gnu::cold]] RecordFault NotAGame(const std::string& bytes, std::int64_t record, std::size_t start,
                                   int wrongField, std::size_t wrongFieldStart) {
    const auto fieldCount = static_cast<unsigned char>(bytes[start]);
    RecordFault fault{static_cast<std::int32_t>(record), {}, {}};
    if (wrongField != 0)
        fault.problem = GameFieldFault(record, wrongField, wrongFieldStart);
    else
        fault.problem = FileProblem{
            "records",
            record,
            0,
            start,
            std::to_string(fieldCount) + " fields; a game needs " + std::to_string(kGameFieldCount),
            ProblemKind::MissingFields,
            fieldCount};
    if (fieldCount > 0 && IsTextAt(bytes, start + 1))
        fault.name = DecodeField(bytes, start + 1).text;
    return fault;
}

class Validator {
  public:
    Validator(const std::string& bytes, FileProblem* problem) : bytes_(bytes), problem_(problem) {}

    bool Fail(std::string section, std::int64_t record, int field, std::size_t offset,
              ProblemKind kind, std::string what, std::uint64_t a = 0, std::uint64_t b = 0) {
        if (problem_)
            *problem_ =
                FileProblem{std::move(section), record, field, offset, std::move(what), kind, a, b};
        return false;
    }

    std::size_t Remaining(std::size_t offset) const { return bytes_.size() - offset; }

    // Checks one field at `offset` and moves past it; its type's row, or
    // null for a field that breaks the file. Runs for every field of the
    // catalogue, so the words of a failure are put together elsewhere.
    [[gnu::always_inline]] const FieldTypeRow* CheckField(std::int64_t record, int field,
                                                          std::size_t& offset) {
        const std::size_t start = offset;
        if (Remaining(offset) < 1)
            return FieldFails(record, field, start, ProblemKind::EndsBeforeFieldType);
        const auto tag = static_cast<std::uint8_t>(bytes_[offset]);
        ++offset;
        const FieldTypeRow* row = FindFieldTypeByTag(tag);
        if (!row) return FieldFails(record, field, start, ProblemKind::UnknownTypeTag, tag);
        if (row->kind == FieldKind::Text) {
            if (Remaining(offset) < kTextLengthBytes)
                return FieldFails(record, field, start, ProblemKind::EndsInsideTextLength);
            const auto length =
                static_cast<std::size_t>(LoadLittleEndian(bytes_, offset, kTextLengthBytes));
            offset += kTextLengthBytes;
            if (Remaining(offset) < length)
                return FieldFails(record, field, start, ProblemKind::TextPastEnd, length);
            if (!IsStorableText(std::string_view(bytes_).substr(offset, length)))
                return FieldFails(record, field, start, ProblemKind::TextNotGbk);
            offset += length;
            return row;
        }
        if (Remaining(offset) < row->width)
            return FieldFails(record, field, start, ProblemKind::EndsInsideValue);
        if (row->kind == FieldKind::Real &&
            !std::isfinite(row->real->fromBits(LoadLittleEndian(bytes_, offset, row->width))))
            return FieldFails(record, field, start, ProblemKind::RealNotFinite);
        offset += row->width;
        return row;
    }

  private:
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
        Fail("records", record, field, start, kind, std::move(what), a);
        return nullptr;
    }

    const std::string& bytes_;
    FileProblem* problem_;
};

}  // namespace

FieldValue TextField(std::string_view gbk) {
    FieldValue value;
    value.type = FieldType::Text;
    value.text = gbk;
    return value;
}

FieldValue IntegerField(FieldType type, std::int64_t integer) {
    FieldValue value;
    value.type = type;
    value.integer = integer;
    return value;
}
FieldValue RealField(FieldType type, double real) {
    FieldValue value;
    value.type = type;
    value.real = real;
    return value;
}

FieldValue ByteField(std::uint8_t value) {
    return IntegerField(FieldType::Byte, value);
}
FieldValue Int16Field(std::int16_t value) {
    return IntegerField(FieldType::Int16, value);
}
FieldValue Int32Field(std::int32_t value) {
    return IntegerField(FieldType::Int32, value);
}
FieldValue Int64Field(std::int64_t value) {
    return IntegerField(FieldType::Int64, value);
}
FieldValue Float32Field(float value) {
    return RealField(FieldType::Float32, value);
}
FieldValue Float64Field(double value) {
    return RealField(FieldType::Float64, value);
}

namespace {

// Whether none of the eight bytes is NUL or 0x80 and above: such a run of
// plain ASCII, most of any catalogue's text, is checked in one step.
bool IsPlainAscii(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    // The classic zero-byte test: a byte borrows only where it was 0 (or had
    // its high bit set, which the second term catches anyway).
    return ((word - kOnes) & ~word & kHighs) == 0 && (word & kHighs) == 0;
}

}  // namespace

bool IsStorableText(std::string_view gbk) {
    const std::size_t size = gbk.size();
    for (std::size_t i = 0; i < size;) {
        const auto c = static_cast<unsigned char>(gbk[i]);
        if (c < 0x80) {
            if (c == 0) return false;
            i += size - i >= 8 && IsPlainAscii(gbk.data() + i) ? 8 : 1;
            continue;
        }
        if (!IsGbkLead(c) || i + 1 >= size || !IsGbkTrail(static_cast<unsigned char>(gbk[i + 1])))
            return false;
        i += 2;
    }
    return true;
}

namespace {

bool EncodeField(const FieldValue& value, std::string& out, std::string& error) {
    const FieldTypeRow* row = RecordDatabase::FindFieldType(value.type);
    if (!row) {
        error = "unknown field type";
        return false;
    }
    out.push_back(static_cast<char>(row->tag));
    switch (row->kind) {
        case FieldKind::Integer:
            if (!RecordDatabase::HoldsInteger(*row, value.integer)) {
                error = "value " + std::to_string(value.integer) + " does not fit a " + row->name;
                return false;
            }
            StoreLittleEndian(out, static_cast<std::uint64_t>(value.integer), row->width);
            return true;
        case FieldKind::Real:
            // A double beyond a narrower type's range would become infinity.
            if (!std::isfinite(value.real) || std::fabs(value.real) > row->real->largest) {
                error = row->real->largest < std::numeric_limits<double>::max()
                            ? "the real does not fit a finite " + std::to_string(8 * row->width) +
                                  "-bit float"
                            : std::string("the real is not a finite number");
                return false;
            }
            StoreLittleEndian(out, row->real->toBits(value.real), row->width);
            return true;
        case FieldKind::Text:
            if (value.text.size() > kMaxTextBytes) {
                error = "text of " + std::to_string(value.text.size()) + " bytes is longer than " +
                        std::to_string(kMaxTextBytes);
                return false;
            }
            if (!IsStorableText(value.text)) {
                error = "text is not well-formed GBK (or holds a NUL)";
                return false;
            }
            StoreLittleEndian(out, value.text.size(), kTextLengthBytes);
            out += value.text;
            return true;
    }
    error = "unknown field type";
    return false;
}

}  // namespace

std::optional<std::string> EncodeCatalogue(std::span<const CatalogueRecord> records,
                                           std::string* error) {
    std::string reason;
    const auto fail = [&](std::size_t record, std::size_t field, const std::string& what) {
        if (error) {
            *error = "record " + std::to_string(record + 1);
            if (field > 0) *error += ", field " + std::to_string(field);
            *error += ": " + what;
        }
        return std::nullopt;
    };
    if (records.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return fail(records.size() - 1, 0, "too many records");
    std::string out(kHeaderSize, '\0');
    for (std::size_t r = 0; r < records.size(); ++r) {
        const auto& fields = records[r].fields;
        if (fields.size() > kMaxFieldsPerRecord)
            return fail(r, 0,
                        std::to_string(fields.size()) + " fields, at most " +
                            std::to_string(kMaxFieldsPerRecord) + " are allowed");
        out.push_back(static_cast<char>(fields.size()));
        for (std::size_t f = 0; f < fields.size(); ++f)
            if (!EncodeField(fields[f], out, reason)) return fail(r, f + 1, reason);
        if (out.size() > kMaxFileBytes) return fail(r, 0, "the file would exceed the size limit");
    }
    std::string header;
    header.append(kMagic, sizeof kMagic);
    StoreLittleEndian(header, kFormatVersion, 2);
    StoreLittleEndian(header, 0, 2);
    StoreLittleEndian(header, records.size(), 4);
    StoreLittleEndian(header, out.size() - kHeaderSize, 4);
    out.replace(0, kHeaderSize, header);
    return out;
}

std::string DescribeProblem(const FileProblem& problem) {
    std::string text = problem.section;
    if (problem.record > 0) text += ", record " + std::to_string(problem.record);
    if (problem.field > 0) text += ", field " + std::to_string(problem.field);
    text += ", offset " + std::to_string(problem.offset) + ": " + problem.what;
    return text;
}

std::optional<CatalogueFile> CatalogueFile::Parse(std::string bytes, FileProblem* problem) {
    Validator check(bytes, problem);
    if (bytes.size() > kMaxFileBytes) {
        check.Fail("file", 0, 0, 0, ProblemKind::TooLarge,
                   "larger than " + std::to_string(kMaxFileBytes) + " bytes", kMaxFileBytes);
        return std::nullopt;
    }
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
    file.recordOffsets_.reserve(static_cast<std::size_t>(count));
    std::size_t offset = kHeaderSize;
    for (std::uint64_t r = 0; r < count; ++r) {
        const auto record = static_cast<std::int64_t>(r + 1);
        if (check.Remaining(offset) < 1) {
            check.Fail("records", record, 0, offset, ProblemKind::EndsBeforeRecord,
                       "the file ends after " + std::to_string(r) + " of " + std::to_string(count) +
                           " records",
                       r, count);
            return std::nullopt;
        }
        const std::size_t recordStart = offset;
        file.recordOffsets_.push_back(static_cast<std::uint32_t>(offset));
        const auto fieldCount = static_cast<unsigned char>(bytes[offset]);
        ++offset;
        // The first of the game's own fields whose kind is wrong, 1-based.
        int wrongField = 0;
        std::size_t wrongFieldStart = 0;
        for (int f = 0; f < fieldCount; ++f) {
            const std::size_t fieldStart = offset;
            const FieldTypeRow* row = check.CheckField(record, f + 1, offset);
            if (!row) return std::nullopt;
            if (f < kGameFieldCount && wrongField == 0 &&
                (row->kind == FieldKind::Text) != kGameFieldIsText[static_cast<std::size_t>(f)]) {
                wrongField = f + 1;
                wrongFieldStart = fieldStart;
            }
        }
        if (wrongField != 0 || fieldCount < kGameFieldCount)
            file.recordFaults_.push_back(
                NotAGame(bytes, record, recordStart, wrongField, wrongFieldStart));
    }
    if (offset != bytes.size()) {
        check.Fail("records", 0, 0, offset, ProblemKind::BytesAfterRecords,
                   std::to_string(bytes.size() - offset) + " bytes follow the last of " +
                       std::to_string(count) + " records",
                   bytes.size() - offset, count);
        return std::nullopt;
    }
    file.bytes_ = std::move(bytes);
    return file;
}

bool CatalogueFile::IsGame(std::int32_t record) const {
    const auto fault = std::lower_bound(
        recordFaults_.begin(), recordFaults_.end(), record + 1,
        [](const RecordFault& f, std::int32_t number) { return f.record < number; });
    return fault == recordFaults_.end() || fault->record != record + 1;
}

int CatalogueFile::FieldCount(std::int32_t record) const {
    return static_cast<unsigned char>(bytes_[recordOffsets_[static_cast<std::size_t>(record)]]);
}

std::size_t CatalogueFile::FieldOffset(std::int32_t record, int field) const {
    std::size_t offset = recordOffsets_[static_cast<std::size_t>(record)] + 1;
    for (int f = 0; f < field; ++f) offset += FieldSize(bytes_, offset);
    return offset;
}

FieldValue CatalogueFile::Field(std::int32_t record, int field) const {
    return DecodeField(bytes_, FieldOffset(record, field));
}

std::string_view CatalogueFile::TextOf(std::int32_t record, int field) const {
    const std::size_t offset = FieldOffset(record, field);
    if (!IsTextAt(bytes_, offset)) return {};
    const auto length =
        static_cast<std::size_t>(LoadLittleEndian(bytes_, offset + 1, kTextLengthBytes));
    return std::string_view(bytes_).substr(offset + 1 + kTextLengthBytes, length);
}

CatalogueRecord CatalogueFile::Record(std::int32_t record) const {
    CatalogueRecord result;
    const int count = FieldCount(record);
    result.fields.reserve(static_cast<std::size_t>(count));
    std::size_t offset = recordOffsets_[static_cast<std::size_t>(record)] + 1;
    for (int f = 0; f < count; ++f) {
        result.fields.push_back(DecodeField(bytes_, offset));
        offset += FieldSize(bytes_, offset);
    }
    return result;
}

std::optional<std::string> ReadOpenFile(std::FILE* file, FileProblem* problem) {
    const auto fail = [&](ProblemKind kind, std::string what, std::uint64_t a = 0) {
        if (problem) *problem = FileProblem{"file", 0, 0, 0, std::move(what), kind, a};
        return std::nullopt;
    };
    // The size is only a hint for how much to read at once; the reads below
    // enforce the limit.
    std::size_t chunk = 64 * 1024;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0 && static_cast<unsigned long>(size) <= kMaxFileBytes)
            chunk = static_cast<std::size_t>(size) + 1;
        std::rewind(file);
    }
    // Straight into the result, in pieces rather than trusting a size from
    // the file system, so a file that grows while it is read still stops at
    // the limit.
    std::string bytes;
    for (;;) {
        const std::size_t have = bytes.size();
        bytes.resize(have + chunk);
        const std::size_t got = std::fread(bytes.data() + have, 1, chunk, file);
        bytes.resize(have + got);
        if (bytes.size() > kMaxFileBytes)
            return fail(ProblemKind::TooLarge,
                        "larger than " + std::to_string(kMaxFileBytes) + " bytes", kMaxFileBytes);
        // Less than asked for: the end of the file, or an error seen below.
        if (got < chunk) break;
        chunk = 64 * 1024;
    }
    if (std::ferror(file) != 0) return fail(ProblemKind::CannotRead, "cannot read the file");
    return bytes;
}

std::optional<std::string> ReadFileBytes(const std::string& path, FileProblem* problem) {
    // Narrow fopen takes the path in the ANSI code page on Windows; the
    // program opens its own catalogue by a wide path instead.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (problem)
            *problem = FileProblem{"file", 0, 0, 0, "cannot open " + path, ProblemKind::CannotOpen};
        return std::nullopt;
    }
    auto bytes = ReadOpenFile(file, problem);
    std::fclose(file);
    return bytes;
}

std::optional<CatalogueFile> ReadCatalogueFile(const std::string& path, FileProblem* problem) {
    auto bytes = ReadFileBytes(path, problem);
    if (!bytes) return std::nullopt;
    return CatalogueFile::Parse(std::move(*bytes), problem);
}

}  // namespace Catalogue
