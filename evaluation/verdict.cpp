/*
 * Compares detected hardware with a game's minimum and optional recommended values, then turns the
 * result into result lines and a verdict. CheckRequirements yields pass flags for the minimums,
 * DecideVerdict ranks them, and EvaluateGame combines both with ResultLineLook's labels.
 * StandingOf adds the recommended level through ValuesOf and feeds ResultLineSentence and
 * MeetsRecommendation. CheckRequirements, StandingOf and EvaluateGame each consult IsJudged, so an
 * unreadable drive neither fails nor is marked, and the verdict rests on the minimums alone.
 */
#include "evaluation/verdict.h"

bool MeetsRequirement(std::int32_t detected, std::int32_t required) {
    // The comparison is signed and equality passes: 2048 against 2048 passes, -1 against 0 fails.
    return detected >= required;
}

bool IsJudged(Component component, const HardwareProfile& detected) {
    // Only the disk can be left unjudged; the other three components are always judged.
    return component != Component::Disk || !detected.diskUnreadable;
}

ComponentValues ValuesOf(Component component, const HardwareProfile& detected,
                         const GameRequirements& required) {
    using Figure = std::optional<std::int64_t> RequirementFigures::*;
    const auto values = [&](std::int32_t has, std::int32_t minimum,
                            std::optional<std::int32_t> recommended, Figure figure) {
        // A recommended figure exists only when a recommended value does. It falls back to that
        // value when the record gives no figure: recommended 16384 with no figure gives 16384.
        const std::optional<std::int64_t> recommendedFigure =
            recommended ? std::optional<std::int64_t>(
                              (required.recommendedFigures.*figure).value_or(*recommended))
                        : std::nullopt;
        // minimumFigure falls back to the compared minimum in the same way. Nothing in this code
        // compares the two figures.
        return ComponentValues{has, minimum, recommended,
                               (required.minimumFigures.*figure).value_or(minimum),
                               recommendedFigure};
    };
    const RecommendedValues& recommended = required.recommended;
    switch (component) {
        case Component::Cpu:
            return values(detected.cpuMhz, required.cpuMhz, recommended.cpuMhz,
                          &RequirementFigures::cpuMhz);
        case Component::Memory:
            return values(detected.memoryMb, required.memoryMb, recommended.memoryMb,
                          &RequirementFigures::memoryMb);
        case Component::Disk:
            return values(detected.diskFreeGb, required.diskGb, recommended.diskGb,
                          &RequirementFigures::diskGb);
        case Component::Video:
            // Video breaks out of the switch so that the return after it serves video, giving
            // every path a return.
            break;
    }
    return values(detected.videoMemoryMb, required.videoMemoryMb, recommended.videoMemoryMb,
                  &RequirementFigures::videoMemoryMb);
}

Standing StandingOf(Component component, const HardwareProfile& detected,
                    const GameRequirements& required) {
    // Nothing measured, nothing short: the line and the report say it was
    // not judged.
    if (!IsJudged(component, detected)) return Standing::Meets;
    const ComponentValues values = ValuesOf(component, detected, required);
    // The minimum is tested first, so a value below it is BelowMinimum even when a lower
    // recommended value would be met.
    if (!MeetsRequirement(values.detected, values.minimum)) return Standing::BelowMinimum;
    // A component with no recommended value stands at Meets once its minimum is met.
    if (values.recommended && !MeetsRequirement(values.detected, *values.recommended))
        return Standing::BelowRecommended;
    return Standing::Meets;
}

bool RecommendsAnything(const GameRequirements& required) {
    const RecommendedValues& r = required.recommended;
    // True as soon as any one of the four optionals holds a value, even one below the minimum.
    return r.cpuMhz || r.memoryMb || r.videoMemoryMb || r.diskGb;
}

bool MeetsRecommendation(const HardwareProfile& detected, const GameRequirements& required) {
    // Any BelowMinimum or BelowRecommended makes this false; an unjudged disk counts as Meets.
    for (Component component : kPageOrder)
        if (StandingOf(component, detected, required) != Standing::Meets) return false;
    return true;
}

std::uint32_t RecommendationColor(bool met) {
    // Short of the recommendation the game still runs as the verdict says:
    // a warning, not a failure.
    return met ? kPassedColor : kWarningColor;
}

RequirementResults CheckRequirements(const HardwareProfile& detected,
                                     const GameRequirements& required) {
    // All four flags are assigned below, so none of the false defaults survives.
    RequirementResults results;
    results.cpuPassed = MeetsRequirement(detected.cpuMhz, required.cpuMhz);
    results.memoryPassed = MeetsRequirement(detected.memoryMb, required.memoryMb);
    // A drive that could not be read leaves the verdict to the other three:
    // the game is not refused on a figure that was never measured.
    results.diskPassed = !IsJudged(Component::Disk, detected) ||
                         MeetsRequirement(detected.diskFreeGb, required.diskGb);
    results.videoPassed = MeetsRequirement(detected.videoMemoryMb, required.videoMemoryMb);
    return results;
}

Verdict DecideVerdict(const RequirementResults& results) {
    // Disk space and video memory are hard requirements; processor and memory
    // only decide how smoothly the game runs.
    if (!results.diskPassed || !results.videoPassed) return Verdict::CannotRun;
    // This is reached only with disk and video passed, so failing cpu and video together still
    // give CannotRun.
    if (!results.cpuPassed || !results.memoryPassed) return Verdict::MayNotRunSmoothly;
    return Verdict::RunsSmoothly;
}

LabelLook ResultLineLook(Component component, bool passed) {
    struct Lines {
        std::string_view passed;
        std::string_view failed;
    };
    static constexpr Lines kLines[] = {
        {"CPU检测通过！", "CPU检测未通过！"},
        {"内存检测通过！", "内存检测未通过！"},
        {"磁盘空间检测通过！", "磁盘空间检测未通过！"},
        {"显卡检测通过！", "显卡检测未通过！"},
    };
    // The table is indexed by the enum value, so its rows must stay in Cpu, Memory, Disk, Video
    // order.
    const Lines& lines = kLines[static_cast<int>(component)];
    return passed ? LabelLook{lines.passed, kPassedColor} : LabelLook{lines.failed, kFailedColor};
}

std::string ResultLineSentence(Component component, const HardwareProfile& detected,
                               const GameRequirements& required) {
    // Only an unreadable disk takes this return, so ResultLineLook is never asked for it.
    if (!IsJudged(component, detected)) return std::string(kDiskNotJudgedSentence);
    const Standing standing = StandingOf(component, detected, required);
    // BelowRecommended counts as passed, so it gets the passed sentence with the mark appended.
    std::string sentence(ResultLineLook(component, standing != Standing::BelowMinimum).text);
    if (standing == Standing::BelowRecommended) sentence += kBelowRecommendationMark;
    return sentence;
}

Evaluation EvaluateGame(const HardwareProfile& detected, const GameRequirements& required) {
    const RequirementResults results = CheckRequirements(detected, required);
    // Unlike ResultLineSentence, these lines carry no recommendation mark, and their colours
    // follow the minimum only.
    return {ResultLineLook(Component::Cpu, results.cpuPassed),
            ResultLineLook(Component::Memory, results.memoryPassed),
            IsJudged(Component::Disk, detected)
                ? ResultLineLook(Component::Disk, results.diskPassed)
                : LabelLook{kDiskNotJudgedSentence, kWarningColor},
            ResultLineLook(Component::Video, results.videoPassed), DecideVerdict(results)};
}

// The returned text lacks the game's name and the closing mark; VerdictSentence appends them.
LabelLook VerdictLook(Verdict verdict) {
    switch (verdict) {
        case Verdict::CannotRun:
            return {"对不起，您的配置无法运行", kFailedColor};
        case Verdict::MayNotRunSmoothly:
            return {"对不起，您的配置可能无法流畅运行", kWarningColor};
        case Verdict::RunsSmoothly:
            // RunsSmoothly falls out of the switch so the function ends with a return.
            break;
    }
    return {"恭喜您，您的配置可以流畅运行", kPassedColor};
}

std::string VerdictSentence(Verdict verdict, std::string_view gameName) {
    std::string sentence(VerdictLook(verdict).text);
    sentence += gameName;
    sentence += "！";
    return sentence;
}
