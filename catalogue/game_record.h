#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/field_numbers.h"
#include "catalogue/field_types.h"
#include "catalogue/file_problem.h"

// What makes a record a game the program can list and evaluate: a text name,
// a text type, then four numbers. Further fields are allowed and never read.
namespace Catalogue {

inline constexpr int kGameFieldCount = CatalogueField::kLastRequirement;

inline constexpr auto kGameFieldIsText = [] {
    std::array<bool, kGameFieldCount> text{};
    text[CatalogueField::kName - 1] = true;
    text[CatalogueField::kType - 1] = true;
    return text;
}();
static_assert(CatalogueField::kFirstRequirement == 3 &&
              CatalogueField::kLastRequirement == kGameFieldCount);

// Whether a field of `kind` may stand at `field` (0-based, below
// kGameFieldCount) of a game. Asked of every field the reader passes.
inline bool FitsGameField(int field, RecordDatabase::FieldKind kind) {
    return (kind == RecordDatabase::FieldKind::Text) ==
           kGameFieldIsText[static_cast<std::size_t>(field)];
}

// Whether a game's name (GBK) shows nothing: empty, or spaces and control
// characters only. The verdict would then name nobody.
bool IsBlankName(std::string_view name);

// Why field `field` (1-based, one of the game's own), starting at `offset`,
// keeps record `record` from being a game.
FileProblem GameFieldFault(std::int64_t record, int field, std::size_t offset);
// Why record `record`, starting at `offset` with only `fieldCount` fields, is
// not a game.
FileProblem MissingFieldsFault(std::int64_t record, int fieldCount, std::size_t offset);

}  // namespace Catalogue
