#include "evaluation/report.h"

#include <cstdint>

namespace {

struct ComponentFacts {
    std::string_view name;  // as the report names it
    std::string_view unit;
    ComponentValues values;
    // This computer's figure was measured: a drive that could not be read
    // has none to show.
    bool measured = true;
};

ComponentFacts FactsOf(Component component, const HardwareProfile& detected,
                       const GameRequirements& required) {
    const ComponentValues values = ValuesOf(component, detected, required);
    switch (component) {
        case Component::Cpu:
            return {"CPU", "MHz", values};
        case Component::Memory:
            return {"内存", "MB", values};
        case Component::Disk:
            return {"磁盘空间", "GB", values, IsJudged(component, detected)};
        case Component::Video:
            break;
    }
    return {"显卡", "MB", values};
}

// The figures in one spelling: the minimum, the recommended value where the
// game gives one, and this computer's, each after its word.
struct FigureWords {
    std::string_view minimum, recommended, detected, between;
    bool unitAfterEach;
};

std::string JoinFigures(const ComponentFacts& facts, const FigureWords& words,
                        std::string (*number)(std::int64_t)) {
    const ComponentValues& v = facts.values;
    // Built by appending to one text: GCC 12 warns falsely (-Wrestrict) on
    // the inserts that a literal added before a temporary text becomes.
    std::string text;
    const auto figure = [&](std::string_view word, std::int64_t value) {
        text.append(word).append(number(value));
        if (words.unitAfterEach) text.append(" ").append(facts.unit);
    };
    figure(words.minimum, v.minimumFigure);
    if (v.recommended) {
        text.append(words.between);
        figure(words.recommended, *v.recommendedFigure);
    }
    if (facts.measured) {
        text.append(words.between);
        figure(words.detected, v.detected);
    }
    if (!words.unitAfterEach) text.append(facts.unit);
    return text;
}

std::string PlainNumber(std::int64_t n) {
    return std::to_string(n);
}

constexpr std::string_view kHardwareNames[] = {"CPU", "内存", "显卡", "磁盘", "声卡", "操作系统"};
constexpr std::string_view kLineEnd = kReportLineEnd;

// What a shortfall names: the video card falls short in its memory.
std::string_view ShortfallName(Component component) {
    return component == Component::Video ? "显存" : FactsOf(component, {}, {}).name;
}

std::string FigureWithUnit(std::int64_t value, std::string_view unit) {
    std::string text = std::to_string(value);
    return text.append(" ").append(unit);
}

}  // namespace

std::string FiguresText(Component component, const HardwareProfile& detected,
                        const GameRequirements& required) {
    return JoinFigures(FactsOf(component, detected, required),
                       {"需要 ", "推荐 ", "本机 ", " · ", true}, PlainNumber);
}

std::string ShortFiguresText(Component component, const HardwareProfile& detected,
                             const GameRequirements& required) {
    return JoinFigures(FactsOf(component, detected, required), {"需", "荐", "有", "/", false},
                       PlainNumber);
}

namespace {

// 12345 stays; 123456 is "12.3万"; 2147483647 is "21.4亿": cut, not rounded,
// to one decimal, a trailing ".0" left out.
std::string CompactNumber(std::int64_t n) {
    const bool negative = n < 0;
    const std::uint64_t size = negative ? 0 - static_cast<std::uint64_t>(n) : n;
    std::string text;
    if (size < 100000) {
        text = std::to_string(size);
    } else {
        const bool yi = size >= 100000000;
        const std::uint64_t tenths = size / (yi ? 10000000 : 1000);
        text = std::to_string(tenths / 10);
        if (tenths % 10 != 0) text.append(".").append(std::to_string(tenths % 10));
        text += yi ? "亿" : "万";
    }
    if (negative) text.insert(text.begin(), '-');
    return text;
}

// The byte length of the UTF-8 character at `at`, as its lead byte gives it;
// a stray byte counts as a character of its own, and no character runs past
// the text's end.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = byte >= 0xF0 && byte <= 0xF4   ? 4
                               : byte >= 0xE0 && byte <= 0xEF ? 3
                               : byte >= 0xC2 && byte <= 0xDF ? 2
                                                              : 1;
    const std::size_t left = text.size() - at;
    if (length > left) return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
    return length;
}

}  // namespace

std::string CompactFiguresText(Component component, const HardwareProfile& detected,
                               const GameRequirements& required) {
    return JoinFigures(FactsOf(component, detected, required), {"需", "荐", "有", "/", false},
                       CompactNumber);
}

std::string DecidingFiguresText(Component component, const HardwareProfile& detected,
                                const GameRequirements& required) {
    const ComponentFacts facts = FactsOf(component, detected, required);
    const ComponentValues& v = facts.values;
    if (!facts.measured) return "需" + std::to_string(v.minimumFigure) + std::string(facts.unit);
    const bool againstMinimum =
        !v.recommended || StandingOf(component, detected, required) == Standing::BelowMinimum;
    return (againstMinimum ? "需" + std::to_string(v.minimumFigure)
                           : "荐" + std::to_string(*v.recommendedFigure)) +
           "/有" + std::to_string(v.detected) + std::string(facts.unit);
}

std::string ShortfallText(Component component, const HardwareProfile& detected,
                          const GameRequirements& required) {
    const ComponentFacts facts = FactsOf(component, detected, required);
    const ComponentValues& v = facts.values;
    std::string text(ShortfallName(component));
    // In 64 bits: a figure of the 32-bit range's one end against the other's
    // falls short by more than the range holds.
    switch (StandingOf(component, detected, required)) {
        case Standing::BelowMinimum:
            text.append("还差 ");
            return text.append(
                FigureWithUnit(v.minimumFigure - std::int64_t{v.detected}, facts.unit));
        case Standing::BelowRecommended:
            text.append("距推荐还差 ");
            return text.append(
                FigureWithUnit(*v.recommendedFigure - std::int64_t{v.detected}, facts.unit));
        case Standing::Meets:
            break;
    }
    return {};
}

std::string LongFiguresText(Component component, const HardwareProfile& detected,
                            const GameRequirements& required) {
    std::string text = FiguresText(component, detected, required);
    const std::string shortfall = ShortfallText(component, detected, required);
    if (!shortfall.empty()) text.append(" · ").append(shortfall);
    return text;
}

std::string RecommendationOutcome(const HardwareProfile& detected,
                                  const GameRequirements& required) {
    if (!RecommendsAnything(required)) return {};
    if (MeetsRecommendation(detected, required)) return "全部达到";
    std::string shortOf;
    for (Component component : kPageOrder) {
        if (StandingOf(component, detected, required) == Standing::Meets) continue;
        if (!shortOf.empty()) shortOf += "、";
        shortOf += FactsOf(component, detected, required).name;
    }
    return shortOf + "未达到";
}

std::string RecommendationSentence(const HardwareProfile& detected,
                                   const GameRequirements& required) {
    const std::string outcome = RecommendationOutcome(detected, required);
    return outcome.empty() ? outcome : "推荐配置：" + outcome;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += CharacterLength(text, at)) ++count;
    return count;
}

std::string ElideMiddle(std::string_view text, std::size_t keep) {
    const std::size_t count = CharacterCount(text);
    if (count <= keep) return std::string(text);
    const std::size_t head = (keep + 1) / 2, tail = keep - head;
    std::size_t at = 0, index = 0, headEnd = 0, tailStart = text.size();
    for (; at < text.size(); at += CharacterLength(text, at), ++index) {
        if (index == head) headEnd = at;
        if (index == count - tail) tailStart = at;
    }
    return std::string(text.substr(0, headEnd)) + "…" + std::string(text.substr(tailStart));
}

namespace {

// The closing list of what to raise for this game: each component short of
// its minimum or recommendation, with the least figure that meets the
// minimum, then the recommendation. A recommended value at or below the
// minimum asks nothing more. Empty where nothing is short.
std::string UpgradeList(const HardwareProfile& detected, const GameRequirements& required) {
    std::string list;
    for (Component component : kPageOrder) {
        const Standing standing = StandingOf(component, detected, required);
        if (standing == Standing::Meets) continue;
        const ComponentFacts facts = FactsOf(component, detected, required);
        const ComponentValues& v = facts.values;
        list.append(facts.name).append(": ");
        if (standing == Standing::BelowMinimum) {
            list.append("至少 ").append(FigureWithUnit(v.minimum, facts.unit));
            if (v.recommended && *v.recommended > v.minimum) list.append("，");
        }
        if (v.recommended && *v.recommended > v.minimum)
            list.append("推荐 ").append(FigureWithUnit(*v.recommended, facts.unit));
        // The catalogue measures a processor by its clock and its count
        // together: a player reading "6000 MHz" looks for no such clock.
        if (component == Component::Cpu) list.append("（主频 MHz 乘以逻辑处理器数）");
        list.append(kLineEnd);
    }
    return list;
}

}  // namespace

void AppendHardwareLines(std::string& text, const std::array<std::string_view, 6>& lines) {
    text.append("本机配置").append(kLineEnd);
    for (std::size_t i = 0; i < lines.size(); ++i)
        text.append(kHardwareNames[i]).append(": ").append(lines[i]).append(kLineEnd);
    text.append(kLineEnd);
}

std::string ComposeReportText(const CheckReport& report) {
    std::string text;
    auto line = [&text](std::string_view a, std::string_view b = {}, std::string_view c = {}) {
        text.append(a).append(b).append(c).append(kLineEnd);
    };
    line(report.program, " 检测报告");
    line("日期: ", report.date);
    line("游戏: ", report.game);
    line("");
    AppendHardwareLines(text, report.hardwareLines);
    line("游戏要求");
    for (Component component : kPageOrder) {
        const ComponentFacts facts = FactsOf(component, report.detected, report.required);
        std::string outcome;
        switch (StandingOf(component, report.detected, report.required)) {
            case Standing::BelowMinimum:
                outcome = "  未通过";
                break;
            case Standing::BelowRecommended:
                outcome.append("  通过，").append(kBelowRecommendationMark);
                break;
            case Standing::Meets:
                outcome = "  通过";
                break;
        }
        if (!IsJudged(component, report.detected)) outcome = "  无法检测";
        const std::string shortfall = ShortfallText(component, report.detected, report.required);
        if (!shortfall.empty()) outcome.append(" · ").append(shortfall);
        line(facts.name, ": ", FiguresText(component, report.detected, report.required) + outcome);
    }
    line("");
    line("结论: ", report.verdictSentence);
    const std::string recommendation = RecommendationOutcome(report.detected, report.required);
    if (!recommendation.empty()) line("推荐配置: ", recommendation);
    const std::string upgrades = UpgradeList(report.detected, report.required);
    if (!upgrades.empty()) {
        line("");
        line("升级建议");
        text.append(upgrades);
    }
    return text;
}
