#pragma once
#include <string>

#include "catalogue/file_problem.h"
#include "catalogue/record_database.h"

// database.dat in the program's own directory, found and opened by its wide
// path: a narrow one would go through the ANSI code page, which cannot name
// every folder a player keeps programs in.
std::wstring CataloguePath();
// True for a file or a directory of that name.
bool CatalogueExists();
// Makes database.dat the database's current one. A file that cannot be read
// leaves none, with where and why in `problem`.
bool OpenCatalogue(RecordDatabase::Database& database, Catalogue::FileProblem* problem = nullptr);
