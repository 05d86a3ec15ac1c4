#pragma once
#include "catalogue/read_problem.h"
#include "catalogue/record_database.h"
#include "evaluation/requirements.h"

namespace Catalogue {
class CatalogueFile;
}

// Reads fields 3 to 6 of the database's current record, and the recommended
// values of fields 7 to 10 that it holds. A requirement field that is missing
// or holds no number gives the problem; the caller decides whether the
// program can go on. A recommended field that holds text gives no value, as
// one the record lacks: files whose records carried other fields after the
// sixth, never read before, still open and show the same page.
ReadResult<GameRequirements> LoadRequirements(const RecordDatabase::Database& database);
// The same read straight from the file's record (0-based), as the whole
// catalogue is judged: no record pointer moves.
ReadResult<GameRequirements> RequirementsOfRecord(const Catalogue::CatalogueFile& file,
                                                  std::int32_t record);
