/*
 * Finds database.dat beside the program by its wide path and loads it into a record database.
 * OpenCatalogue reads the file through a handle that closes itself on every return.
 */
#include "catalogue/catalogue_path.h"

#include <windows.h>

#include <cstdio>
#include <memory>

#include "catalogue/file_bytes.h"
#include "win/program_path.h"

namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::wstring CataloguePath() {
    return win::ProgramDirectory() + L"\\database.dat";
}

bool CatalogueExists() {
    return GetFileAttributesW(CataloguePath().c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool OpenCatalogue(RecordDatabase::Database& database, Catalogue::FileProblem* problem) {
    const std::unique_ptr<std::FILE, CloseFile> file(_wfopen(CataloguePath().c_str(), L"rb"));
    if (!file) {
        // A failed open or read closes the database first, so no earlier catalogue stays current.
        database.CloseDatabase();
        if (problem)
            *problem = Catalogue::FileProblem{
                "file", 0, 0, 0, "cannot open database.dat", Catalogue::ProblemKind::CannotOpen};
        return false;
    }
    auto bytes = Catalogue::ReadOpenFile(file.get(), problem);
    if (!bytes) {
        database.CloseDatabase();
        return false;
    }
    return database.OpenDatabaseFromBytes(std::move(*bytes), problem);
}
