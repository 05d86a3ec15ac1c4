#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The game list's rows as the current catalogue gives them: one per game
// record, in file order, with the texts of its six columns.

constexpr int kGameRowColumns = 6;

struct GameRow {
    // The game's own record number: records that are not games are left out,
    // so a row's place in the list is not its record's.
    std::int32_t record = 0;
    // Name, type, then processor MHz, memory MB, video memory MB and disk GB.
    std::array<std::string, kGameRowColumns> texts;
};

// Reads every record of the current database; a field of a type the list
// cannot show ends the program, as the field conversions do.
std::vector<GameRow> ReadGameRows();
