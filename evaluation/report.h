#pragma once
#include <array>
#include <string>
#include <string_view>

#include "evaluation/requirements.h"
#include "evaluation/verdict.h"

// What the game needs beside what this computer has, and the plain-text
// report a player copies, on plain values in the program's UTF-8.

// "需要 8192 MB · 本机 4096 MB", in the component's unit.
std::string FiguresText(Component component, const HardwareProfile& detected,
                        const GameRequirements& required);
// The same figures where a line has little room: "需8192/有4096MB".
std::string ShortFiguresText(Component component, const HardwareProfile& detected,
                             const GameRequirements& required);
// Where even that is cut: numbers of five digits and more in 万 and 亿, one
// decimal at most ("需21.4亿/有4192MHz"), so both figures still show.
std::string CompactFiguresText(Component component, const HardwareProfile& detected,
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

// Lines end in CR LF, as every Windows program pastes them.
std::string ComposeReportText(const CheckReport& report);
