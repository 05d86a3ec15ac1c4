#include "cattool/csv_syntax.h"

namespace CatalogueCsv {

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
