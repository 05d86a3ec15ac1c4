#include "evaluation/catalogue_report.h"

#include "evaluation/report.h"

namespace {

// Best first: the player reads what runs before what does not.
constexpr Verdict kGroupOrder[] = {Verdict::RunsSmoothly, Verdict::MayNotRunSmoothly,
                                   Verdict::CannotRun};

}  // namespace

std::string ComposeCatalogueReportText(const CatalogueReport& report) {
    std::string text;
    text.append(report.program).append(" 全部游戏检测报告").append(kReportLineEnd);
    text.append("日期: ").append(report.date).append(kReportLineEnd).append(kReportLineEnd);
    AppendHardwareLines(text, report.hardwareLines);
    const auto group = [&](std::string_view title, auto belongs) {
        std::size_t count = 0;
        for (const JudgedGame& game : report.games) count += belongs(game) ? 1 : 0;
        if (count == 0) return;
        text.append(title).append(" (").append(std::to_string(count)).append(" 款)");
        text.append(kReportLineEnd);
        for (const JudgedGame& game : report.games) {
            if (!belongs(game)) continue;
            text.append(game.name);
            if (game.outcome && game.outcome->recommendationMet.value_or(false))
                text.append("  达到推荐配置");
            text.append(kReportLineEnd);
        }
        text.append(kReportLineEnd);
    };
    for (Verdict verdict : kGroupOrder)
        group(OutcomeWords(verdict), [verdict](const JudgedGame& game) {
            return game.outcome && game.outcome->verdict == verdict;
        });
    // Kept in the report rather than lost: a record the list shows but whose
    // figures did not read.
    group("无法判断", [](const JudgedGame& game) { return !game.outcome; });
    return text;
}
