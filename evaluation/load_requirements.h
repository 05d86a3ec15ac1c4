#pragma once
#include "catalogue/read_problem.h"
#include "catalogue/record_database.h"
#include "evaluation/requirements.h"

// Reads fields 3 to 6 of the database's current record. A field that is
// missing or holds no number gives the problem; the caller decides whether
// the program can go on.
ReadResult<GameRequirements> LoadRequirements(const RecordDatabase::Database& database);
