#pragma once
#include <array>
#include <string>
#include <string_view>

#include "evaluation/requirements.h"
#include "evaluation/verdict.h"

// What the game needs beside what this computer has, and the plain-text
// report a player copies, on plain values in the program's UTF-8.

// "需要 8192 MB · 本机 4096 MB", in the component's unit; with the value the
// game recommends where it gives one: "需要 8192 MB · 推荐 16384 MB · 本机
// 12288 MB".
std::string FiguresText(Component component, const HardwareProfile& detected,
                        const GameRequirements& required);
// The same figures where a line has little room: "需8192/有4096MB",
// "需8192/荐16384/有12288MB".
std::string ShortFiguresText(Component component, const HardwareProfile& detected,
                             const GameRequirements& required);
// Where even that is cut: numbers of five digits and more in 万 and 亿, one
// decimal at most ("需21.4亿/有4192MHz"), so both figures still show.
std::string CompactFiguresText(Component component, const HardwareProfile& detected,
                               const GameRequirements& required);
// The two figures that decide the line, where three do not fit: this
// computer's beside the minimum it falls below ("需6000/有5192MHz"), else
// beside the recommended value ("荐16384/有12288MB").
std::string DecidingFiguresText(Component component, const HardwareProfile& detected,
                                const GameRequirements& required);
// What the component falls short by, in its unit: "内存还差 4096 MB" below
// the minimum, "内存距推荐还差 8192 MB" below the recommended value; empty
// where it meets what the game asks.
std::string ShortfallText(Component component, const HardwareProfile& detected,
                          const GameRequirements& required);
// The line's long form, which the tooltip and the report share: the figures,
// then the shortfall where there is one ("需要 8192 MB · 本机 4096 MB · 内存还差
// 4096 MB").
std::string LongFiguresText(Component component, const HardwareProfile& detected,
                            const GameRequirements& required);
// Where this computer stands against the game's recommendation: "全部达到",
// or the components short of it in the page's order ("CPU、内存未达到"); a
// component below its minimum is short of it too. Empty for a game that
// recommends nothing.
std::string RecommendationOutcome(const HardwareProfile& detected,
                                  const GameRequirements& required);
// The page's sentence below the verdict: "推荐配置：" and the outcome; empty
// for a game that recommends nothing.
std::string RecommendationSentence(const HardwareProfile& detected,
                                   const GameRequirements& required);
// A text cut to its first and last characters around "…", `keep` characters
// in all (the first half rounded up); the text itself when it has no more
// than `keep`. Never splits a character.
std::string ElideMiddle(std::string_view text, std::size_t keep);
// How many characters a UTF-8 text holds; a byte that begins no character
// counts as one.
std::size_t CharacterCount(std::string_view text);

struct CheckReport {
    std::string_view program;  // the program's name and version
    std::string_view date;
    std::string_view game;
    // Step two's six lines: processor, memory, video, disk, sound, system.
    std::array<std::string_view, 6> hardwareLines;
    HardwareProfile detected;
    GameRequirements required;
    std::string_view verdictSentence;
};

// The report's block of the six detected lines, each after its name, and the
// blank line after them.
void AppendHardwareLines(std::string& text, const std::array<std::string_view, 6>& lines);
constexpr std::string_view kReportLineEnd = "\r\n";

// Lines end in CR LF, as every Windows program pastes them. A game that
// recommends values gets them on each component's line and the
// recommendation's outcome after the verdict. A component short of the
// game's minimum or recommendation gives its shortfall on its line and a line
// in the closing upgrade list.
std::string ComposeReportText(const CheckReport& report);
