/*
 * Keeps one catalogue open at a time behind a record pointer: open, go to the first record, read
 * its fields, skip to the next. The pointer is 0 with no file, else 1 to RecordCount() + 1, where
 * the last value means past the end and no field can be read. The file is held by a shared
 * pointer, so rows taken from it outlive a close. A failed read returns a ReadProblem with a code
 * and a Chinese message instead of ending the program.
 */
#include "catalogue/record_database.h"

#include <optional>
#include <utility>

#include "base/convert.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/file_bytes.h"

namespace RecordDatabase {

// Called only with a file present.
std::int32_t Database::PastEnd() const {
    return file_->RecordCount() + 1;
}

// Each open calls CloseDatabase first, so a failed parse leaves file_ null, the pointer at 0, and
// returns false.
bool Database::MakeCurrent(std::optional<Catalogue::CatalogueFile> file) {
    if (file) file_ = std::make_shared<const Catalogue::CatalogueFile>(std::move(*file));
    recordNumber_ = file_ ? 1 : 0;
    return file_ != nullptr;
}

bool Database::OpenDatabase(std::string_view path, std::string* problem) {
    // The old database goes first, so a failed open leaves none.
    CloseDatabase();
    Catalogue::FileProblem found;
    if (MakeCurrent(Catalogue::ReadCatalogueFile(std::string(path), &found))) return true;
    // The problem is worded in English, and the caller's string is left untouched when the open
    // succeeds.
    if (problem) *problem = Catalogue::DescribeProblem(found);
    return false;
}

bool Database::OpenDatabaseFromBytes(std::string bytes, Catalogue::FileProblem* problem) {
    CloseDatabase();
    return MakeCurrent(Catalogue::CatalogueFile::Parse(std::move(bytes), problem));
}

void Database::CloseDatabase() {
    file_.reset();
    recordNumber_ = 0;
}

bool Database::HasCurrentDatabase() const {
    return file_ != nullptr;
}

std::shared_ptr<const Catalogue::CatalogueFile> Database::CurrentFile() const {
    return file_;
}

void Database::GoToFirstRecord() {
    if (file_) recordNumber_ = 1;
}

std::int32_t Database::GetRecordCount() const {
    return file_ ? file_->RecordCount() : 0;
}

const std::vector<Catalogue::RecordFault>& Database::GetRecordFaults() const {
    // A static empty list lets a reference be returned when no file is open.
    static const std::vector<Catalogue::RecordFault> kNone;
    return file_ ? file_->RecordFaults() : kNone;
}

// Takes a 1-based number, unlike the file's 0-based IsGame; any number outside 1..count is not a
// game.
bool Database::IsGameRecord(std::int32_t number) const {
    return file_ && number >= 1 && number <= file_->RecordCount() && file_->IsGame(number - 1);
}

std::int32_t Database::GetRecordNumber() const {
    return recordNumber_;
}

// Stops at count + 1, so extra skips leave the pointer past the end.
void Database::SkipRecord() {
    if (file_ && recordNumber_ < PastEnd()) ++recordNumber_;
}

// With 10 records, -5 and 0 go to 1 and 12 goes to 10. A jump never lands past the end unless the
// catalogue is empty.
void Database::GoToRecord(std::int32_t number) {
    if (!file_) return;
    const std::int32_t count = file_->RecordCount();
    // An empty catalogue has no last record; the pointer stays past the end.
    recordNumber_ = number < 1 || count == 0 ? 1 : number > count ? count : number;
}

int Database::GetFieldCount() const {
    // The count is 0 with no file or past the end.
    if (!file_ || recordNumber_ >= PastEnd()) return 0;
    return file_->FieldCount(recordNumber_ - 1);
}

// Checks run in order: a file, a pointer before the end, then a field number from 1 to the
// record's count, each failure with its own code. A field number of 0 fails the last check.
ReadResult<FieldValue> Database::ReadField(int fieldNumber) const {
    const std::string field = IntToText(fieldNumber);
    if (!file_)
        return ReadProblem{kFatalNoCurrentDatabase,
                           "读取字段失败：没有当前数据库，无法读取第 " + field + " 个字段"};
    if (recordNumber_ >= PastEnd())
        return ReadProblem{kFatalNoSuchField, "读取字段失败：记录指针已越过最后一条记录（共 " +
                                                  IntToText(GetRecordCount()) + " 条），没有第 " +
                                                  field + " 个字段"};
    const std::int32_t record = recordNumber_ - 1;
    if (fieldNumber < 1 || fieldNumber > file_->FieldCount(record))
        return ReadProblem{kFatalNoSuchField, "读取字段失败：记录 " + IntToText(recordNumber_) +
                                                  " 没有第 " + field + " 个字段"};
    return file_->Field(record, fieldNumber - 1);
}

}  // namespace RecordDatabase
