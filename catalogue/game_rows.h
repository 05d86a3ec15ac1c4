#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Catalogue {
class CatalogueFile;
}
namespace RecordDatabase {
class Database;
}

// The game list's rows as a catalogue gives them: one per game record, in
// file order. A row is its game's record number; the texts are read from the
// catalogue's bytes when they are asked for, so a hundred thousand games cost
// a number each, and the list shows only the rows it draws.
class GameRows {
  public:
    GameRows() = default;  // no games
    explicit GameRows(std::shared_ptr<const Catalogue::CatalogueFile> file);

    int Count() const { return static_cast<int>(records_.size()); }
    // The game's own record number: records that are not games are left out,
    // so a row's place in the list is not its record's. 0 for a row there is
    // not.
    std::int32_t Record(int row) const;
    // Column 0 is the name, column 1 the type; empty for any other column or
    // a row there is not. The view lives as long as these rows.
    std::string_view Text(int row, int column) const;

  private:
    std::shared_ptr<const Catalogue::CatalogueFile> file_;
    std::vector<std::int32_t> records_;
};

// The rows of the database's current file; none without one. Which records
// are games was found when the catalogue opened, so this reads no field.
GameRows ReadGameRows(const RecordDatabase::Database& database);
