#include "cattool/catalogue_csv.h"

#include <charconv>
#include <cmath>

#include "catalogue/field_types.h"
#include "cattool/text_encoding.h"

namespace CatalogueCsv {
namespace {

using Catalogue::FieldType;
using Catalogue::FieldValue;
using RecordDatabase::FieldKind;
using RecordDatabase::FieldTypeRow;
using RecordDatabase::RowOf;

// What a number cell without a suffix takes when it is not an integer.
constexpr FieldType kUnsuffixedReal = FieldType::Float64;

// The text in single quotes, for messages.
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted += text;
    quoted += '\'';
    return quoted;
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

// A control character in a text is written as its picture, U+2400 plus its
// code (U+2421 for DEL): visible in any editor, and never text of its own,
// since GBK has no such characters. A raw control character in the CSV
// stays refused: a stray tab or line break is a mistake in the CSV.
constexpr char32_t kFirstPicture = 0x2400;
constexpr char32_t kDeletePicture = 0x2421;
constexpr std::size_t kPictureBytes = 3;  // U+2400 to U+2421 in UTF-8

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

void AppendPicture(unsigned char control, std::string& utf8) {
    const char32_t picture = control == 0x7F ? kDeletePicture : kFirstPicture + control;
    utf8 += static_cast<char>(0xE0 | (picture >> 12));
    utf8 += static_cast<char>(0x80 | ((picture >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (picture & 0x3F));
}

// The control character whose picture starts at `at`, or 0 for none. NUL
// has a picture too, but no text may hold it.
unsigned char PictureAt(std::string_view utf8, std::size_t at) {
    if (at + kPictureBytes > utf8.size() || utf8[at] != '\xE2' || utf8[at + 1] != '\x90') return 0;
    const auto last = static_cast<unsigned char>(utf8[at + 2]);
    if (last > 0x80 && last <= 0x9F) return static_cast<unsigned char>(last - 0x80);
    return last == 0xA1 ? 0x7F : 0;
}

std::string WithPictures(std::string_view utf8) {
    std::string written;
    written.reserve(utf8.size());
    for (char c : utf8) {
        if (IsControl(static_cast<unsigned char>(c)))
            AppendPicture(static_cast<unsigned char>(c), written);
        else
            written += c;
    }
    return written;
}

bool ToText(std::string_view utf8, std::string& gbk, std::string& error) {
    for (char c : utf8)
        if (IsControl(static_cast<unsigned char>(c))) {
            error =
                "holds a control character (such as a tab or a line break); write it as its "
                "picture, such as \xE2\x90\x89 for a tab or \xE2\x90\x8A for a line break";
            return false;
        }
    std::string text;
    // The cell with each picture replaced by as many spaces as it has bytes:
    // a conversion error then names its place in the cell as written.
    std::string sameLength;
    for (std::size_t i = 0; i < utf8.size();) {
        if (const unsigned char control = PictureAt(utf8, i)) {
            text += static_cast<char>(control);
            sameLength.append(kPictureBytes, ' ');
            i += kPictureBytes;
        } else {
            text += utf8[i];
            sameLength += utf8[i];
            ++i;
        }
    }
    if (ToCatalogueText(text, gbk, error)) return true;
    if (ToCatalogueText(sameLength, gbk, error)) error = "cannot be converted to GBK";
    return false;
}

std::string QuoteIfNeeded(const std::string& cell) {
    if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

bool ParseCsv(std::string_view text, std::vector<CsvRow>& rows, std::string& error) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // byte order mark
    std::size_t pos = 0;
    std::size_t line = 1;
    const auto atLineEnd = [&](std::size_t at) {
        return at < text.size() && (text[at] == '\n' || (text[at] == '\r' && at + 1 < text.size() &&
                                                         text[at + 1] == '\n'));
    };
    const auto skipLineEnd = [&]() {
        pos += text[pos] == '\r' ? 2 : 1;
        ++line;
    };
    while (pos < text.size()) {
        if (atLineEnd(pos)) {  // an empty line
            skipLineEnd();
            continue;
        }
        CsvRow row;
        row.line = line;
        for (;;) {
            const std::string where =
                "line " + std::to_string(line) + ", column " + std::to_string(row.cells.size() + 1);
            std::string cell;
            if (pos < text.size() && text[pos] == '"') {
                ++pos;
                for (;;) {
                    if (pos >= text.size()) {
                        error = where + ": the quoted cell is never closed";
                        return false;
                    }
                    if (text[pos] == '"') {
                        if (pos + 1 < text.size() && text[pos + 1] == '"') {
                            cell += '"';
                            pos += 2;
                            continue;
                        }
                        ++pos;
                        break;
                    }
                    if (text[pos] == '\n') ++line;
                    cell += text[pos++];
                }
                if (pos < text.size() && text[pos] != ',' && !atLineEnd(pos)) {
                    error = where +
                            ": text after the closing quote (write a quote inside a quoted cell as "
                            "\"\")";
                    return false;
                }
            } else {
                while (pos < text.size() && text[pos] != ',' && !atLineEnd(pos)) {
                    if (text[pos] == '"') {
                        error = where + ": a quote inside an unquoted cell (quote the whole cell)";
                        return false;
                    }
                    cell += text[pos++];
                }
            }
            row.cells.push_back(std::move(cell));
            if (pos < text.size() && text[pos] == ',') {
                ++pos;
                continue;
            }
            break;
        }
        rows.push_back(std::move(row));
        if (pos < text.size()) skipLineEnd();
    }
    return true;
}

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
        if (!ToText(body, value.text, error)) return std::nullopt;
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

namespace {

// The header's columns: the six, or the ten; `columns` gets how many.
bool ReadHeader(const CsvRow& header, std::size_t& columns, std::string& error) {
    const auto at = [&](std::size_t c) {
        return "line " + std::to_string(header.line) + ", column " + std::to_string(c + 1);
    };
    columns =
        header.cells.size() > kColumnCount && header.cells[kColumnCount] == kColumns[kColumnCount]
            ? kAllColumnCount
            : kColumnCount;
    for (std::size_t c = 0; c < columns; ++c) {
        if (c >= header.cells.size()) {
            error = at(c) + ": the header lacks the column '" + kColumns[c] + "'";
            if (c >= kColumnCount) error += " (the four recommended columns come together)";
            return false;
        }
        if (header.cells[c] != kColumns[c]) {
            error = at(c) + ": expected the column '" + kColumns[c] + "', found '" +
                    header.cells[c] + "'";
            return false;
        }
    }
    if (header.cells.size() > columns) {
        error = at(columns) + ": unknown column '" + header.cells[columns] + "'";
        return false;
    }
    return true;
}

}  // namespace

bool CsvToRecords(std::string_view csv, std::vector<Catalogue::CatalogueRecord>& records,
                  std::string& error) {
    std::vector<CsvRow> rows;
    if (!ParseCsv(csv, rows, error)) return false;
    if (rows.empty()) {
        error = "line 1: the header line is missing";
        return false;
    }
    std::size_t columns = 0;
    if (!ReadHeader(rows.front(), columns, error)) return false;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        const auto where = [&](std::size_t c) {
            return "line " + std::to_string(row.line) + ", column " + std::to_string(c + 1) +
                   (c < columns ? std::string(" (") + kColumns[c] + ")" : std::string());
        };
        // The recommended cells may be left off the end of a line, as empty.
        if (row.cells.size() < kColumnCount) {
            error = where(row.cells.size()) + ": missing; every line needs " +
                    std::to_string(kColumnCount) + " cells";
            return false;
        }
        if (row.cells.size() > columns) {
            error =
                where(columns) + ": more cells than the " + std::to_string(columns) + " columns";
            return false;
        }
        // A record holds the recommended values up to the last one given; an
        // empty cell before it is stored as an empty text, which the program
        // reads as no value.
        std::size_t fields = kColumnCount;
        for (std::size_t c = kColumnCount; c < row.cells.size(); ++c)
            if (!row.cells[c].empty()) fields = c + 1;
        Catalogue::CatalogueRecord record;
        for (std::size_t c = 0; c < fields; ++c) {
            std::string reason;
            if (c < 2 || (c >= kColumnCount && row.cells[c].empty())) {
                FieldValue text;
                text.type = FieldType::Text;
                if (!ToText(row.cells[c], text.text, reason)) {
                    error = where(c) + ": " + reason;
                    return false;
                }
                record.fields.push_back(std::move(text));
                continue;
            }
            auto value = ParseNumberCell(row.cells[c], reason);
            if (!value) {
                error = where(c) + ": " + reason;
                return false;
            }
            record.fields.push_back(std::move(*value));
        }
        records.push_back(std::move(record));
    }
    return true;
}

bool RecordsToCsv(const Catalogue::CatalogueFile& file, std::string& csv, std::string& error) {
    // The recommended columns only where a record holds one of their fields,
    // so that a catalogue without them dumps as it always has.
    std::size_t columns = kColumnCount;
    for (std::int32_t r = 0; r < file.RecordCount(); ++r)
        if (file.FieldCount(r) > static_cast<int>(kColumnCount)) columns = kAllColumnCount;
    csv.clear();
    for (std::size_t c = 0; c < columns; ++c) csv += std::string(c ? "," : "") + kColumns[c];
    csv += '\n';
    for (std::int32_t r = 0; r < file.RecordCount(); ++r) {
        const std::string where = "record " + std::to_string(r + 1);
        const Catalogue::CatalogueRecord record = file.Record(r);
        if (record.fields.size() < kColumnCount || record.fields.size() > kAllColumnCount) {
            error = where + ": " + std::to_string(record.fields.size()) +
                    " fields; a CSV line holds " + std::to_string(kColumnCount) + " to " +
                    std::to_string(kAllColumnCount);
            return false;
        }
        for (std::size_t c = 0; c < columns; ++c) {
            std::string cell;
            if (c < record.fields.size()) {
                const FieldValue& field = record.fields[c];
                if (c < 2 && field.type != FieldType::Text) {
                    error = where + ", field " + std::to_string(c + 1) +
                            ": a number where the CSV needs text";
                    return false;
                }
                if (field.type == FieldType::Text) {
                    const auto utf8 = GbkToUtf8(field.text);
                    if (!utf8) {
                        error =
                            where + ", field " + std::to_string(c + 1) + ": text that is not GBK";
                        return false;
                    }
                    cell = WithPictures(*utf8);
                    // An empty recommended value before a later one is the
                    // empty cell that pack stores so; as the record's last
                    // field it is written out, or pack would leave it off.
                    const bool emptyBeforeAnother =
                        c >= kColumnCount && field.text.empty() && c + 1 < record.fields.size();
                    if (c >= 2 && !emptyBeforeAnother)
                        cell += std::string(":") + RowOf(field.type).suffix;
                } else {
                    cell = FormatNumberCell(field);
                }
            }
            if (c) csv += ',';
            csv += QuoteIfNeeded(cell);
        }
        csv += '\n';
    }
    return true;
}

}  // namespace CatalogueCsv
