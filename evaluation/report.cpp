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
