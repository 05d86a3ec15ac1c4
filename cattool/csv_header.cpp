/*
 * Checks a parsed header row against the fixed column names and builds the header line for a given
 * column count. ReadHeader picks six or ten columns from the seventh cell alone, then demands each
 * expected name in order and refuses any cell past the last. HeaderLine joins the first `columns`
 * names with commas.
 */
#include "cattool/csv_header.h"

#include "cattool/control_pictures.h"

namespace CatalogueCsv {

bool ReadHeader(const CsvRow& header, std::size_t& columns, std::string& error) {
    const auto at = [&](std::size_t c) {
        return "line " + std::to_string(header.line) + ", column " + std::to_string(c + 1);
    };
    // Ten columns are chosen only when the seventh cell is exactly "recommendedCpuMhz"; any other
    // seventh cell leaves six, and that cell is then reported as an unknown column.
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
                    WithPictures(header.cells[c]) + "'";
            return false;
        }
    }
    if (header.cells.size() > columns) {
        error = at(columns) + ": unknown column '" + WithPictures(header.cells[columns]) + "'";
        return false;
    }
    return true;
}

std::string HeaderLine(std::size_t columns) {
    std::string line;
    for (std::size_t c = 0; c < columns; ++c) line += std::string(c ? "," : "") + kColumns[c];
    return line + '\n';
}

}  // namespace CatalogueCsv
