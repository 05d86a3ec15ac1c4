/*
 * Builds the game list's rows from a shared catalogue. The constructor keeps only the record
 * numbers of games, and Text reads a name or type from the catalogue only when a row asks for it.
 * The rows hold their own share of the catalogue, so the views Text returns stay valid after the
 * database closes or opens another file.
 */
#include "catalogue/game_rows.h"

#include <utility>

#include "catalogue/catalogue_file.h"
#include "catalogue/field_numbers.h"
#include "catalogue/record_database.h"

GameRows::GameRows(std::shared_ptr<const Catalogue::CatalogueFile> file) : file_(std::move(file)) {
    if (!file_) return;
    const std::int32_t count = file_->RecordCount();
    const auto& faults = file_->RecordFaults();
    // There is one fault per record that is not a game, so count minus faults is the number of
    // games.
    records_.reserve(static_cast<std::size_t>(count) - faults.size());
    // The faults are in file order: walk them beside the records.
    auto fault = faults.begin();
    // With 5 records and faults for records 2 and 4, the walk keeps 1, 3 and 5, so row 1 holds
    // record 3.
    for (std::int32_t record = 1; record <= count; ++record) {
        if (fault != faults.end() && fault->record == record) {
            ++fault;
            continue;
        }
        records_.push_back(record);
    }
}

// No record is numbered 0, so 0 marks a row that does not exist.
std::int32_t GameRows::Record(int row) const {
    return row >= 0 && row < Count() ? records_[static_cast<std::size_t>(row)] : 0;
}

std::string_view GameRows::Text(int row, int column) const {
    if (row < 0 || row >= Count()) return {};
    // Rows keep 1-based record numbers, but the catalogue indexes records and fields from 0.
    const std::int32_t index = records_[static_cast<std::size_t>(row)] - 1;
    switch (column) {
        case 0:
            return file_->TextOf(index, CatalogueField::kName - 1);
        case 1:
            return file_->TextOf(index, CatalogueField::kType - 1);
        default:
            return {};
    }
}

// Without a current file this passes a null pointer, and the constructor returns at once, giving
// no rows.
GameRows ReadGameRows(const RecordDatabase::Database& database) {
    return GameRows(database.CurrentFile());
}
