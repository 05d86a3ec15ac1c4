#pragma once
#include <cstdio>
#include <optional>
#include <string>

#include "catalogue/catalogue_file.h"
#include "catalogue/file_problem.h"

// database.dat from the disk: its bytes, and the catalogue they make.
namespace Catalogue {

// Reads at most kMaxFileBytes; a missing, unreadable or larger file is a
// problem like any other.
std::optional<std::string> ReadFileBytes(const std::string& path, FileProblem* problem = nullptr);
// The same from a file the caller has opened for reading (and closes): the
// program opens its catalogue by a wide path.
std::optional<std::string> ReadOpenFile(std::FILE* file, FileProblem* problem = nullptr);
std::optional<CatalogueFile> ReadCatalogueFile(const std::string& path,
                                               FileProblem* problem = nullptr);

}  // namespace Catalogue
