#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The CSV's syntax alone: lines, cells and quoting, nothing of what a cell
// means.
namespace CatalogueCsv {

struct CsvRow {
    std::size_t line = 0;  // where the row starts, 1-based
    std::vector<std::string> cells;
};

// RFC 4180 cells: quoted cells may hold commas, doubled quotes and line
// breaks; lines end in LF or CRLF. Empty lines are skipped.
class CsvReader {
  public:
    // `text` must outlive the reader.
    explicit CsvReader(std::string_view text);
    // The next row into `row`: false at the end, and false with `error` set
    // when the CSV is broken there.
    bool Next(CsvRow& row, std::string& error);
    // The line after the last one read.
    std::size_t Line() const { return line_; }

  private:
    bool AtLineEnd(std::size_t at) const;
    void SkipLineEnd();

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
};

// Every row at once.
bool ParseCsv(std::string_view text, std::vector<CsvRow>& rows, std::string& error);

// The cell as a CSV line holds it: quoted where it holds a comma, a quote or
// a line break, a quote inside written twice.
std::string QuoteIfNeeded(const std::string& cell);

}  // namespace CatalogueCsv
