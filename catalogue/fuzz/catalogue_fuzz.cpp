// libFuzzer target: any bytes as database.dat. The reader must refuse or
// accept without stepping outside the bytes; what it accepts must read back
// field by field, write back to the same bytes, and open in the engine.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_writer.h"
#include "catalogue/record_database.h"

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto file = Catalogue::CatalogueFile::Parse(bytes);
    RecordDatabase::Database database;
    Require(database.OpenDatabaseFromBytes(bytes) == file.has_value());
    if (!file) {
        Require(!database.HasCurrentDatabase() && database.GetRecordCount() == 0);
        return 0;
    }

    // The records marked as not games are in file order, each once.
    std::int32_t notGames = 0;
    for (std::int32_t r = 0; r < file->RecordCount(); ++r) notGames += file->IsGame(r) ? 0 : 1;
    Require(notGames == static_cast<std::int32_t>(file->RecordFaults().size()));
    for (std::size_t i = 1; i < file->RecordFaults().size(); ++i)
        Require(file->RecordFaults()[i - 1].record < file->RecordFaults()[i].record);

    std::vector<Catalogue::CatalogueRecord> records;
    for (std::int32_t r = 0; r < file->RecordCount(); ++r) {
        records.push_back(file->Record(r));
        database.GoToRecord(r + 1);
        Require(database.GetRecordNumber() == r + 1);
        Require(database.GetFieldCount() == file->FieldCount(r));
        for (int f = 0; f < file->FieldCount(r); ++f) {
            const auto read = database.ReadField(f + 1);
            Require(read.Ok() &&
                    read.Value() == records.back().fields[static_cast<std::size_t>(f)]);
            Require(file->Field(r, f) == records.back().fields[static_cast<std::size_t>(f)]);
        }
        // A field past the record's last is reported, not read.
        Require(!database.ReadField(file->FieldCount(r) + 1).Ok());
    }
    // Each catalogue has exactly one spelling as bytes.
    Require(Catalogue::EncodeCatalogue(records) == bytes);

    // The pointer never leaves 1..count+1.
    database.GoToFirstRecord();
    for (std::int32_t i = 0; i <= file->RecordCount(); ++i) database.SkipRecord();
    Require(database.GetRecordNumber() == file->RecordCount() + 1);
    Require(database.GetFieldCount() == 0);
    database.GoToRecord(size > 0 ? static_cast<std::int32_t>(data[0]) - 128 : 0);
    Require(database.GetRecordNumber() >= 1 &&
            database.GetRecordNumber() <= file->RecordCount() + 1);
    database.CloseDatabase();
    Require(database.GetRecordNumber() == 0);
    return 0;
}
