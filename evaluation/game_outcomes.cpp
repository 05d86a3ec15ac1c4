/*
 * Judges every catalogue game against one hardware profile with the same CheckRequirements and
 * DecideVerdict as the verdict page, and adds whether the game's recommended values are met.
 * ReadRowRequirements reads each row's requirements from the file once. JudgeRows then compares
 * that vector against each new detection, and a row whose requirements did not read stays an empty
 * outcome in its own position. The remaining functions turn outcomes into list words, the smooth
 * rows' indices and the count line.
 */
#include "evaluation/game_outcomes.h"

#include "catalogue/catalogue_file.h"
#include "catalogue/game_rows.h"
#include "evaluation/load_requirements.h"

bool operator==(const GameOutcome& a, const GameOutcome& b) {
    return a.verdict == b.verdict && a.recommendationMet == b.recommendationMet;
}

namespace {

// A recommendation the game leaves out never holds the computer back; a present one is checked
// with the same comparison as the minimum.
bool MeetsRecommended(std::int32_t detected, const std::optional<std::int32_t>& recommended) {
    return !recommended || MeetsRequirement(detected, *recommended);
}

}  // namespace

// The verdict page's decision in one pass over the figures: a catalogue of a
// hundred thousand games is judged at every detection.
GameOutcome JudgeGame(const HardwareProfile& detected, const GameRequirements& required) {
    const RequirementResults results = CheckRequirements(detected, required);
    // recommendationMet stays empty unless at least one of the four recommended values is present,
    // which tells a game that recommends nothing apart from one whose recommendation is missed.
    GameOutcome outcome{DecideVerdict(results), std::nullopt};
    const RecommendedValues& recommended = required.recommended;
    if (recommended.cpuMhz || recommended.memoryMb || recommended.videoMemoryMb ||
        recommended.diskGb)
        // A component below its minimum never meets the recommendation.
        outcome.recommendationMet =
            results.cpuPassed && results.memoryPassed && results.diskPassed &&
            results.videoPassed && MeetsRecommended(detected.cpuMhz, recommended.cpuMhz) &&
            MeetsRecommended(detected.memoryMb, recommended.memoryMb) &&
            MeetsRecommended(detected.diskFreeGb, recommended.diskGb) &&
            MeetsRecommended(detected.videoMemoryMb, recommended.videoMemoryMb);
    return outcome;
}

RowRequirements ReadRowRequirements(const Catalogue::CatalogueFile& file, const GameRows& rows) {
    RowRequirements requirements;
    requirements.reserve(static_cast<std::size_t>(rows.Count()));
    for (int row = 0; row < rows.Count(); ++row) {
        // Rows number their records from 1, while RequirementsOfRecord takes a 0-based index,
        // hence the minus one.
        const ReadResult<GameRequirements> read = RequirementsOfRecord(file, rows.Record(row) - 1);
        requirements.push_back(read.Ok() ? std::optional(read.Value()) : std::nullopt);
    }
    return requirements;
}

RowOutcomes JudgeRows(const HardwareProfile& detected,
                      std::span<const std::optional<GameRequirements>> requirements) {
    RowOutcomes outcomes;
    outcomes.reserve(requirements.size());
    for (const std::optional<GameRequirements>& required : requirements)
        outcomes.push_back(required ? std::optional(JudgeGame(detected, *required)) : std::nullopt);
    return outcomes;
}

// Any value outside the three named cases falls through to the smooth words.
std::string_view OutcomeWords(Verdict verdict) {
    switch (verdict) {
        case Verdict::CannotRun:
            return "无法运行";
        case Verdict::MayNotRunSmoothly:
            return "可能无法流畅运行";
        case Verdict::RunsSmoothly:
            break;
    }
    return "可以流畅运行";
}

std::string OutcomeText(const GameOutcome& outcome) {
    std::string text(OutcomeWords(outcome.verdict));
    if (outcome.recommendationMet.value_or(false)) text.append("，达到推荐配置");
    return text;
}

// The indices are positions in outcomes, which match the rows because JudgeRows keeps one entry
// per requirement, absent ones included.
std::vector<int> RowsThatRunSmoothly(std::span<const std::optional<GameOutcome>> outcomes) {
    std::vector<int> rows;
    for (std::size_t row = 0; row < outcomes.size(); ++row)
        if (outcomes[row] && outcomes[row]->verdict == Verdict::RunsSmoothly)
            rows.push_back(static_cast<int>(row));
    return rows;
}

std::string RunsSmoothlyCountText(std::size_t runs, std::size_t games) {
    std::string text("本机可以流畅运行 ");
    text.append(std::to_string(runs)).append(" / ").append(std::to_string(games));
    return text.append(" 款游戏");
}
