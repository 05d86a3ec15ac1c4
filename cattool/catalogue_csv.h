#pragma once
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

// The whole CSV; errors name the line, the column and what is wrong.
bool CsvToRecords(std::string_view csv, std::vector<Catalogue::CatalogueRecord>& records,
                  std::string& error);
bool RecordsToCsv(const Catalogue::CatalogueFile& file, std::string& csv, std::string& error);

}  // namespace CatalogueCsv
