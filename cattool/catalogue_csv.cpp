#include "cattool/catalogue_csv.h"

#include <algorithm>
#include <utility>

#include "catalogue/field_conversion.h"
#include "catalogue/field_types.h"
#include "catalogue/game_record.h"
#include "cattool/control_pictures.h"
#include "cattool/text_encoding.h"

namespace CatalogueCsv {

using Catalogue::FieldType;
using Catalogue::FieldValue;
using RecordDatabase::RowOf;

namespace {

// Whether a line ends in a CR alone, which the CSV does not take as a line
// end: such lines run together into one, and the error says why.
bool HasLoneCarriageReturn(std::string_view csv) {
    for (std::size_t at = csv.find('\r'); at != std::string_view::npos; at = csv.find('\r', at + 1))
        if (at + 1 == csv.size() || csv[at + 1] != '\n') return true;
    return false;
}

// The line a game would stand on after the last line of the CSV.
std::size_t LineAfterTheLast(std::string_view csv) {
    const auto breaks = static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n'));
    return breaks + (csv.ends_with('\n') ? 1 : 2);
}

bool ReadRecords(std::string_view csv, const RecordTaker& take, std::string& error) {
    CsvReader reader(csv);
    CsvRow row;
    if (!reader.Next(row, error)) {
        if (error.empty()) error = "line 1: the header line is missing";
        return false;
    }
    std::size_t columns = 0;
    if (!ReadHeader(row, columns, error)) return false;
    std::size_t games = 0;
    while (reader.Next(row, error)) {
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
                if (!CellToText(row.cells[c], text.text, reason)) {
                    error = where(c) + ": " + reason;
                    return false;
                }
                if (c == 0 && Catalogue::IsBlankName(text.text)) {
                    error = where(c) + ": the name is empty; the verdict would name no game";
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
            // Stored files may hold one, but no game needs less than nothing:
            // "需要 -1024 MB" met by every computer is a mistake in the CSV.
            if (IsBelowZero(*value)) {
                error = where(c) + ": " + FieldToDisplayText(*value, {0, 0}).Value() +
                        " is below zero; a requirement cannot be negative";
                return false;
            }
            record.fields.push_back(std::move(*value));
        }
        if (!take(record, error)) return false;
        ++games;
    }
    if (!error.empty()) return false;
    if (games == 0) {
        error = "line " + std::to_string(LineAfterTheLast(csv)) +
                ", column 1: no games after the header; the program would start with an empty "
                "list";
        return false;
    }
    return true;
}

}  // namespace

bool ReadCsvRecords(std::string_view csv, const RecordTaker& take, std::string& error) {
    if (ReadRecords(csv, take, error)) return true;
    if (HasLoneCarriageReturn(csv))
        error += " (the lines end in a lone CR; end them in LF or CRLF)";
    return false;
}

bool CsvToRecords(std::string_view csv, std::vector<Catalogue::CatalogueRecord>& records,
                  std::string& error) {
    return ReadCsvRecords(
        csv,
        [&](Catalogue::CatalogueRecord& record, std::string&) {
            records.push_back(std::move(record));
            return true;
        },
        error);
}

bool RecordsToCsv(const Catalogue::CatalogueFile& file, std::string& csv, std::string& error) {
    // The recommended columns only where a record holds one of their fields,
    // so that a catalogue without them dumps as it always has.
    std::size_t columns = kColumnCount;
    for (std::int32_t r = 0; r < file.RecordCount(); ++r)
        if (file.FieldCount(r) > static_cast<int>(kColumnCount)) columns = kAllColumnCount;
    csv = HeaderLine(columns);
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
