#include "evaluation/report.h"

#include <cstdint>

namespace {

struct ComponentFacts {
    std::string_view name;  // as the report names it
    std::string_view unit;
    std::int32_t required;
    std::int32_t detected;
};

ComponentFacts FactsOf(Component component, const HardwareProfile& detected,
                       const GameRequirements& required) {
    switch (component) {
        case Component::Cpu:
            return {"CPU", "MHz", required.cpuMhz, detected.cpuMhz};
        case Component::Memory:
            return {"内存", "MB", required.memoryMb, detected.memoryMb};
        case Component::Disk:
            return {"磁盘空间", "GB", required.diskGb, detected.diskFreeGb};
        case Component::Video:
            break;
    }
    return {"显卡", "MB", required.videoMemoryMb, detected.videoMemoryMb};
}

constexpr std::string_view kHardwareNames[] = {"CPU", "内存", "显卡", "磁盘", "声卡", "操作系统"};
// The result lines' order on the page, top to bottom.
constexpr Component kPageOrder[] = {Component::Cpu, Component::Memory, Component::Video,
                                    Component::Disk};
constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

std::string FiguresText(Component component, const HardwareProfile& detected,
                        const GameRequirements& required) {
    const ComponentFacts facts = FactsOf(component, detected, required);
    const std::string unit(facts.unit);
    return "需要 " + std::to_string(facts.required) + " " + unit + " · 本机 " +
           std::to_string(facts.detected) + " " + unit;
}

std::string ShortFiguresText(Component component, const HardwareProfile& detected,
                             const GameRequirements& required) {
    const ComponentFacts facts = FactsOf(component, detected, required);
    return "需" + std::to_string(facts.required) + "/有" + std::to_string(facts.detected) +
           std::string(facts.unit);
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
        if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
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
    const ComponentFacts facts = FactsOf(component, detected, required);
    return "需" + CompactNumber(facts.required) + "/有" + CompactNumber(facts.detected) +
           std::string(facts.unit);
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

std::string ComposeReportText(const CheckReport& report) {
    std::string text;
    auto line = [&text](std::string_view a, std::string_view b = {}, std::string_view c = {}) {
        text.append(a).append(b).append(c).append(kLineEnd);
    };
    line(report.program, " 检测报告");
    line("日期: ", report.date);
    line("游戏: ", report.game);
    line("");
    line("本机配置");
    for (std::size_t i = 0; i < report.hardwareLines.size(); ++i) {
        line(kHardwareNames[i], ": ", report.hardwareLines[i]);
    }
    line("");
    line("游戏要求");
    const RequirementResults results = CheckRequirements(report.detected, report.required);
    const int passed[] = {results.cpuPassed, results.memoryPassed, results.diskPassed,
                          results.videoPassed};
    for (Component component : kPageOrder) {
        const ComponentFacts facts = FactsOf(component, report.detected, report.required);
        line(facts.name, ": ",
             FiguresText(component, report.detected, report.required) +
                 (passed[static_cast<int>(component)] ? "  通过" : "  未通过"));
    }
    line("");
    line("结论: ", report.verdictSentence);
    return text;
}
