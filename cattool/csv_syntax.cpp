/*
 * Splits CSV text into rows of cells with their quoting removed, keeping the 1-based line each row
 * and cell starts on. CsvReader walks a view by position: Next skips blank lines, then reads cells
 * until a line end or the end of the text, and `line_` grows at each LF, including one inside a
 * quoted cell. ParseCsv drains one reader into a vector. QuoteIfNeeded gives a cell the spelling
 * that Next reads back as the same cell.
 */
#include "cattool/csv_syntax.h"

namespace CatalogueCsv {

CsvReader::CsvReader(std::string_view text) : text_(text) {
    if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);  // byte order mark
}

// A lone CR is not a line end, so it stays inside the cell: "a\rb" reads as one cell holding the
// CR.
bool CsvReader::AtLineEnd(std::size_t at) const {
    return at < text_.size() && (text_[at] == '\n' || (text_[at] == '\r' && at + 1 < text_.size() &&
                                                       text_[at + 1] == '\n'));
}

void CsvReader::SkipLineEnd() {
    // Only reached where AtLineEnd held, so a CR here is always followed by an LF, and both bytes
    // are skipped.
    pos_ += text_[pos_] == '\r' ? 2 : 1;
    ++line_;
}

bool CsvReader::Next(CsvRow& row, std::string& error) {
    while (AtLineEnd(pos_)) SkipLineEnd();  // empty lines
    if (pos_ >= text_.size()) return false;
    row.line = line_;
    row.cells.clear();
    for (;;) {
        // Where the cell starts: a quoted cell may run over lines.
        const std::size_t cellLine = line_;
        const auto where = [&] {
            return "line " + std::to_string(cellLine) + ", column " +
                   std::to_string(row.cells.size() + 1);
        };
        std::string cell;
        if (text_[pos_] == '"') {
            ++pos_;
            for (;;) {
                if (pos_ >= text_.size()) {
                    error = where() + ": the quoted cell is never closed";
                    return false;
                }
                if (text_[pos_] == '"') {
                    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                        cell += '"';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                // Counting an LF inside quotes keeps `line_` right for the next row, while this
                // row keeps the line it started on.
                if (text_[pos_] == '\n') ++line_;
                cell += text_[pos_++];
            }
            if (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd(pos_)) {
                error = where() +
                        ": text after the closing quote (write a quote inside a quoted cell as "
                        "\"\")";
                return false;
            }
        } else {
            while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd(pos_)) {
                if (text_[pos_] == '"') {
                    error = where() + ": a quote inside an unquoted cell (quote the whole cell)";
                    return false;
                }
                cell += text_[pos_++];
            }
        }
        row.cells.push_back(std::move(cell));
        if (pos_ < text_.size() && text_[pos_] == ',') {
            ++pos_;
            if (pos_ < text_.size()) continue;
            // For "a,b," the text ends right after the comma, so the loop cannot run again; the
            // empty cell is added here, giving {"a", "b", ""}.
            row.cells.emplace_back();  // a comma at the very end: one more empty cell
            return true;
        }
        break;
    }
    if (pos_ < text_.size()) SkipLineEnd();
    return true;
}

bool ParseCsv(std::string_view text, std::vector<CsvRow>& rows, std::string& error) {
    CsvReader reader(text);
    CsvRow row;
    std::string problem;
    while (reader.Next(row, problem)) rows.push_back(row);
    if (problem.empty()) return true;
    error = std::move(problem);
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

}  // namespace CatalogueCsv
