#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/field_types.h"
#include "catalogue/file_problem.h"
#include "catalogue/read_problem.h"

namespace Catalogue {
class CatalogueFile;
}

// The record database engine: a database (the game catalogue) and its record
// pointer. Records are numbered from 1 in file order.
namespace RecordDatabase {

// A field as stored: integers in `integer` (a byte zero-extended, the others
// sign-extended), reals in `real`, text (GBK bytes) in `text`.
struct FieldValue {
    FieldType type = FieldType::Int32;
    std::int64_t integer = 0;
    double real = 0.0;
    std::string text;
};

// Equal type and equal value in the member that type uses.
inline bool operator==(const FieldValue& a, const FieldValue& b) {
    if (a.type != b.type) return false;
    switch (KindOf(a.type)) {
        case FieldKind::Text:
            return a.text == b.text;
        case FieldKind::Real:
            return a.real == b.real;
        case FieldKind::Integer:
            break;
    }
    return a.integer == b.integer;
}

// One catalogue and its record pointer, owned by whoever reads it: the
// program's check session, or a test.
class Database {
  public:
    // Makes the file the current database. A file that cannot be opened as a
    // catalogue leaves no current database; where and why goes to `problem`
    // when one is given.
    bool OpenDatabase(std::string_view path, std::string* problem = nullptr);
    // The same from the file's bytes already in memory.
    bool OpenDatabaseFromBytes(std::string bytes, Catalogue::FileProblem* problem = nullptr);
    void CloseDatabase();
    bool HasCurrentDatabase() const;
    // The current database's file, null with none. It stays whole for
    // whoever holds it, even after the database is closed or another one
    // opened.
    std::shared_ptr<const Catalogue::CatalogueFile> CurrentFile() const;
    void GoToFirstRecord();
    std::int32_t GetRecordCount() const;  // 0 with no current database
    // 0 with no current database; the count plus one when the pointer has
    // moved past the last record (and 1 in an empty catalogue).
    std::int32_t GetRecordNumber() const;
    // Past the last record the pointer stays past the end.
    void SkipRecord();
    // Below 1 gives record 1, above the count the last record.
    void GoToRecord(std::int32_t number);
    // The records that are not games (found when the file was opened), in
    // file order; empty with no current database.
    const std::vector<Catalogue::RecordFault>& GetRecordFaults() const;
    // Whether record `number` is a game: a text name, a text type and four
    // numbers. False with no current database or no such record.
    bool IsGameRecord(std::int32_t number) const;
    // How many fields the record under the pointer holds; 0 with no current
    // database or the pointer past the last record.
    int GetFieldCount() const;
    // The field of the record under the pointer. With no current database,
    // the pointer past the last record or a field number the record lacks,
    // the problem instead, which names the record and the field.
    ReadResult<FieldValue> ReadField(int fieldNumber) const;

  private:
    std::int32_t PastEnd() const;
    bool MakeCurrent(std::optional<Catalogue::CatalogueFile> file);

    // The whole file is read into memory when it is opened, so the catalogue
    // stays as it was even if database.dat is replaced while the program
    // runs.
    std::shared_ptr<const Catalogue::CatalogueFile> file_;
    // 1-based; count + 1 means past the last record.
    std::int32_t recordNumber_ = 0;
};

}  // namespace RecordDatabase
