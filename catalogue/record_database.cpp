#include "catalogue/record_database.h"

#include <optional>
#include <utility>

#include "base/convert.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/file_bytes.h"

namespace RecordDatabase {
namespace {

// The whole file is read into memory when it is opened, so the catalogue
// stays as it was even if database.dat is replaced while the program runs.
std::shared_ptr<const Catalogue::CatalogueFile> gDatabase;
// 1-based; count + 1 means past the last record.
std::int32_t gRecordNumber = 0;

std::int32_t PastEnd() {
    return gDatabase->RecordCount() + 1;
}

bool MakeCurrent(std::optional<Catalogue::CatalogueFile> file) {
    if (file) gDatabase = std::make_shared<const Catalogue::CatalogueFile>(std::move(*file));
    gRecordNumber = gDatabase ? 1 : 0;
    return gDatabase != nullptr;
}

}  // namespace

bool OpenDatabase(std::string_view path, std::string* problem) {
    // The old database goes first, so a failed open leaves none.
    CloseDatabase();
    Catalogue::FileProblem found;
    if (MakeCurrent(Catalogue::ReadCatalogueFile(std::string(path), &found))) return true;
    if (problem) *problem = Catalogue::DescribeProblem(found);
    return false;
}

bool OpenDatabaseFromBytes(std::string bytes, Catalogue::FileProblem* problem) {
    CloseDatabase();
    return MakeCurrent(Catalogue::CatalogueFile::Parse(std::move(bytes), problem));
}

void CloseDatabase() {
    gDatabase.reset();
    gRecordNumber = 0;
}

bool HasCurrentDatabase() {
    return gDatabase != nullptr;
}

std::shared_ptr<const Catalogue::CatalogueFile> CurrentFile() {
    return gDatabase;
}

void GoToFirstRecord() {
    if (gDatabase) gRecordNumber = 1;
}

std::int32_t GetRecordCount() {
    return gDatabase ? gDatabase->RecordCount() : 0;
}

const std::vector<Catalogue::RecordFault>& GetRecordFaults() {
    static const std::vector<Catalogue::RecordFault> kNone;
    return gDatabase ? gDatabase->RecordFaults() : kNone;
}

bool IsGameRecord(std::int32_t number) {
    return gDatabase && number >= 1 && number <= gDatabase->RecordCount() &&
           gDatabase->IsGame(number - 1);
}

std::int32_t GetRecordNumber() {
    return gRecordNumber;
}

void SkipRecord() {
    if (gDatabase && gRecordNumber < PastEnd()) ++gRecordNumber;
}

void GoToRecord(std::int32_t number) {
    if (!gDatabase) return;
    const std::int32_t count = gDatabase->RecordCount();
    // An empty catalogue has no last record; the pointer stays past the end.
    gRecordNumber = number < 1 || count == 0 ? 1 : number > count ? count : number;
}

ReadResult<FieldValue> ReadField(int fieldNumber) {
    const std::string field = IntToText(fieldNumber);
    if (!gDatabase)
        return ReadProblem{kFatalNoCurrentDatabase,
                           "读取字段失败：没有当前数据库，无法读取第 " + field + " 个字段"};
    if (gRecordNumber >= PastEnd())
        return ReadProblem{kFatalNoSuchField, "读取字段失败：记录指针已越过最后一条记录（共 " +
                                                  IntToText(GetRecordCount()) + " 条），没有第 " +
                                                  field + " 个字段"};
    const std::int32_t record = gRecordNumber - 1;
    if (fieldNumber < 1 || fieldNumber > gDatabase->FieldCount(record))
        return ReadProblem{kFatalNoSuchField, "读取字段失败：记录 " + IntToText(gRecordNumber) +
                                                  " 没有第 " + field + " 个字段"};
    return gDatabase->Field(record, fieldNumber - 1);
}

}  // namespace RecordDatabase
