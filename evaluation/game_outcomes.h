#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/requirements.h"
#include "evaluation/verdict.h"

class GameRows;
namespace Catalogue {
class CatalogueFile;
}

// Every game of the catalogue judged against this computer at once, by the
// same decision as the verdict page's.

struct GameOutcome {
    Verdict verdict;
    // Absent for a game that recommends nothing.
    std::optional<bool> recommendationMet;
};
bool operator==(const GameOutcome& a, const GameOutcome& b);

GameOutcome JudgeGame(const HardwareProfile& detected, const GameRequirements& required);

// Each row's requirements in the rows' order, read once for a catalogue, so
// that judging after each detection compares numbers only. A row whose
// requirements do not read is absent and is judged nothing.
using RowRequirements = std::vector<std::optional<GameRequirements>>;
RowRequirements ReadRowRequirements(const Catalogue::CatalogueFile& file, const GameRows& rows);

using RowOutcomes = std::vector<std::optional<GameOutcome>>;
RowOutcomes JudgeRows(const HardwareProfile& detected,
                      std::span<const std::optional<GameRequirements>> requirements);

// The verdict in the few words a list row has room for: "可以流畅运行",
// "可能无法流畅运行", "无法运行".
std::string_view OutcomeWords(Verdict verdict);
// The words, and "，达到推荐配置" where the game's recommendation is met.
std::string OutcomeText(const GameOutcome& outcome);
// The rows whose game runs smoothly, in order.
std::vector<int> RowsThatRunSmoothly(std::span<const std::optional<GameOutcome>> outcomes);
// "本机可以流畅运行 23 / 38 款游戏".
std::string RunsSmoothlyCountText(std::size_t runs, std::size_t games);
