#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "evaluation/game_outcomes.h"

// The plain-text report of every game at once, after the detected hardware.

struct JudgedGame {
    std::string_view name;
    // Absent for a game whose requirements could not be read.
    std::optional<GameOutcome> outcome;
};

struct CatalogueReport {
    std::string_view program;  // the program's name and version
    std::string_view date;
    // Step two's six lines: processor, memory, video, disk, sound, system.
    std::array<std::string_view, 6> hardwareLines;
    std::span<const JudgedGame> games;
};

// One line a game, grouped by outcome, best first, each group in the
// catalogue's order under its outcome and count; lines end in CR LF.
std::string ComposeCatalogueReportText(const CatalogueReport& report);
