#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "cattool/control_pictures.h"
#include "cattool/csv_header.h"
#include "cattool/csv_syntax.h"
#include "cattool/number_cells.h"

// The catalogue as UTF-8 CSV: a header line with the six columns, or the
// ten, then one game per line. The four recommended columns may be left
// empty, each on its own. The pieces are the CSV's syntax, its header, the
// number cells and the control characters' pictures.
namespace CatalogueCsv {

// Takes each game of the CSV as it is read; false, with `error` set, stops
// the reading.
using RecordTaker = std::function<bool(Catalogue::CatalogueRecord& record, std::string& error)>;
// The CSV one game at a time, none of them kept; errors name the line, the
// column and what is wrong.
bool ReadCsvRecords(std::string_view csv, const RecordTaker& take, std::string& error);
// The whole CSV at once.
bool CsvToRecords(std::string_view csv, std::vector<Catalogue::CatalogueRecord>& records,
                  std::string& error);
bool RecordsToCsv(const Catalogue::CatalogueFile& file, std::string& csv, std::string& error);

}  // namespace CatalogueCsv
