#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "evaluation/requirements.h"

// The comparison of the detected values with a game's requirements and the
// verdict it leads to, as plain values.

// Whether each component passed.
struct RequirementResults {
    bool cpuPassed = false;
    bool memoryPassed = false;
    bool diskPassed = false;
    bool videoPassed = false;
};

enum class Component { Cpu, Memory, Disk, Video };
enum class Verdict { CannotRun, MayNotRunSmoothly, RunsSmoothly };
// The result lines' order on the page, top to bottom.
constexpr Component kPageOrder[] = {Component::Cpu, Component::Memory, Component::Video,
                                    Component::Disk};

// A text and its colour (0x00BBGGRR) as a label shows them.
struct LabelLook {
    std::string_view text;
    std::uint32_t color;
};

constexpr std::uint32_t kPassedColor = 0x00FF00;   // green
constexpr std::uint32_t kFailedColor = 0x0000FF;   // red
constexpr std::uint32_t kWarningColor = 0x0080FF;  // orange

bool MeetsRequirement(std::int32_t detected, std::int32_t required);
// Whether the component has a figure to judge: not the disk of a drive that
// could not be read. Such a component neither fails nor decides the verdict.
bool IsJudged(Component component, const HardwareProfile& detected);
// The result line of a disk that is not judged, in orange.
constexpr std::string_view kDiskNotJudgedSentence = "磁盘空间无法检测！";

// One component's figures: what this computer has, the game's minimum and
// what it recommends, if anything, as compared; and the last two as the game
// gives them, to be shown.
struct ComponentValues {
    std::int32_t detected;
    std::int32_t minimum;
    std::optional<std::int32_t> recommended;
    std::int64_t minimumFigure;
    std::optional<std::int64_t> recommendedFigure;
};
ComponentValues ValuesOf(Component component, const HardwareProfile& detected,
                         const GameRequirements& required);

// How a component stands against what the game asks.
enum class Standing {
    BelowMinimum,
    // At or above the minimum, below the value the game recommends.
    BelowRecommended,
    // The minimum and the recommended value met; the minimum alone where the
    // game recommends nothing for the component.
    Meets,
};
Standing StandingOf(Component component, const HardwareProfile& detected,
                    const GameRequirements& required);
// Whether the record gives any recommended value. A record that gives none
// shows the page as records always have.
bool RecommendsAnything(const GameRequirements& required);
// Every component stands at Meets: a component below its minimum never meets
// the recommendation, whatever value the record recommends for it.
bool MeetsRecommendation(const HardwareProfile& detected, const GameRequirements& required);
// The colour of the sentence that says where the recommendation stands.
std::uint32_t RecommendationColor(bool met);

// Follows the written sentence of a line whose component stands at
// BelowRecommended.
constexpr std::string_view kBelowRecommendationMark = "未达推荐";

RequirementResults CheckRequirements(const HardwareProfile& detected,
                                     const GameRequirements& required);
Verdict DecideVerdict(const RequirementResults& results);

LabelLook ResultLineLook(Component component, bool passed);
// The line's written sentence, then the mark where the component stands at
// BelowRecommended: "内存检测通过！未达推荐".
std::string ResultLineSentence(Component component, const HardwareProfile& detected,
                               const GameRequirements& required);

// What step three shows of a game: its four result lines and the verdict.
struct Evaluation {
    LabelLook cpu;
    LabelLook memory;
    LabelLook disk;
    LabelLook video;
    Verdict verdict;
};
Evaluation EvaluateGame(const HardwareProfile& detected, const GameRequirements& required);
LabelLook VerdictLook(Verdict verdict);
// The verdict text, the game's name and a full-width exclamation mark.
std::string VerdictSentence(Verdict verdict, std::string_view gameName);
