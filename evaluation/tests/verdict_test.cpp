/*
 * Checks the requirement comparison and everything built on it against tables of cases. Each case
 * gives detected hardware, a game's requirements, the expected pass flags and the verdict. The
 * same kCases table is replayed through several entry points: the per-component flags, the
 * verdict, the result lines and their colours. Further tests cover a drive that could not be read,
 * the verdict sentences and the line labels. The second namespace adds recommended values and
 * checks the three-way standing, whether anything is recommended or met, and the marked line
 * sentence.
 */
#include "evaluation/verdict.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "evaluation/tests/detected.h"

namespace {

// Both TESTs over kCases use every row, so adding one row checks CheckRequirements, DecideVerdict
// and EvaluateGame's lines and verdict at once.
struct Case {
    const char* what;
    HardwareProfile detected;    // cpu, memory, video, disk
    GameRequirements required;   // cpu, memory, video, disk
    RequirementResults results;  // cpu, memory, disk, video
    Verdict verdict;
};

// Only the minimums are filled. The StandingOf cases use such a record as one that recommends
// nothing.
GameRequirements Required(int cpu, int memory, int video, int disk) {
    return GameRequirements{cpu, memory, video, disk};
}

// The rows cover boundaries (an equal value passes, one below fails), all-zero and signed inputs,
// and each mix of hard and soft failures. Any disk or video failure gives CannotRun, while cpu or
// memory failures alone give MayNotRunSmoothly. Tracing the last row: cpu INT_MAX >= INT_MIN
// passes, memory INT_MIN >= INT_MAX fails, and video and disk pass, so the verdict is
// MayNotRunSmoothly.
const Case kCases[] = {
    {"equal values pass",
     Detected(4000, 2048, 512, 20),
     Required(4000, 2048, 512, 20),
     {true, true, true, true},
     Verdict::RunsSmoothly},
    {"zero requirements before any detection",
     Detected(0, 0, 0, 0),
     Required(0, 0, 0, 0),
     {true, true, true, true},
     Verdict::RunsSmoothly},
    {"positive requirements before any detection",
     Detected(0, 0, 0, 0),
     Required(1, 1, 1, 1),
     {false, false, false, false},
     Verdict::CannotRun},
    {"disk one short",
     Detected(4000, 2048, 512, 19),
     Required(4000, 2048, 512, 20),
     {true, true, false, true},
     Verdict::CannotRun},
    {"video one short",
     Detected(4000, 2048, 511, 20),
     Required(4000, 2048, 512, 20),
     {true, true, true, false},
     Verdict::CannotRun},
    {"video and cpu short is still cannot run",
     Detected(3999, 2048, 511, 20),
     Required(4000, 2048, 512, 20),
     {false, true, true, false},
     Verdict::CannotRun},
    {"disk, cpu and memory short",
     Detected(0, 0, 512, 0),
     Required(4000, 2048, 512, 20),
     {false, false, false, true},
     Verdict::CannotRun},
    {"cpu short",
     Detected(3999, 2048, 512, 20),
     Required(4000, 2048, 512, 20),
     {false, true, true, true},
     Verdict::MayNotRunSmoothly},
    {"memory short",
     Detected(4000, 2047, 512, 20),
     Required(4000, 2048, 512, 20),
     {true, false, true, true},
     Verdict::MayNotRunSmoothly},
    {"cpu and memory short",
     Detected(100, 100, 512, 20),
     Required(4000, 2048, 512, 20),
     {false, false, true, true},
     Verdict::MayNotRunSmoothly},
    {"negative video memory fails a zero requirement",
     Detected(0, 0, -1, 0),
     Required(0, 0, 0, 0),
     {true, true, true, false},
     Verdict::CannotRun},
    {"negative video memory passes a lower negative requirement",
     Detected(0, 0, -1, 0),
     Required(0, 0, -2, 0),
     {true, true, true, true},
     Verdict::RunsSmoothly},
    {"comparisons are signed at the extremes",
     Detected(INT_MAX, INT_MIN, INT_MAX, INT_MAX),
     Required(INT_MIN, INT_MAX, INT_MIN, INT_MIN),
     {true, false, true, true},
     Verdict::MayNotRunSmoothly},
};

TEST(CheckRequirements, DecidesEachComponentAndTheVerdict) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Every row expects the disk to be judged; for example, 19 GB against 20 fails.
        const RequirementResults r = CheckRequirements(c.detected, c.required);
        EXPECT_EQ(r.cpuPassed, c.results.cpuPassed);
        EXPECT_EQ(r.memoryPassed, c.results.memoryPassed);
        EXPECT_EQ(r.diskPassed, c.results.diskPassed);
        EXPECT_EQ(r.videoPassed, c.results.videoPassed);
        // The verdict comes from the computed flags r, not from c.results, so the two functions
        // are tested chained, as EvaluateGame chains them.
        EXPECT_EQ(DecideVerdict(r), c.verdict);
    }
}

// Each line is its own component's: a line fed by another component's result
// shows up in the cases where only one of them fails.
TEST(EvaluateGame, GivesEachComponentsLineAndTheVerdict) {
    // The expected line is the component's label followed by the passed or failed suffix, which
    // must match ResultLineLook's table text exactly.
    auto line = [](bool passed, const char* what) {
        return std::string(what) + (passed ? "检测通过！" : "检测未通过！");
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const Evaluation e = EvaluateGame(c.detected, c.required);
        EXPECT_EQ(e.cpu.text, line(c.results.cpuPassed, "CPU"));
        EXPECT_EQ(e.memory.text, line(c.results.memoryPassed, "内存"));
        EXPECT_EQ(e.disk.text, line(c.results.diskPassed, "磁盘空间"));
        EXPECT_EQ(e.video.text, line(c.results.videoPassed, "显卡"));
        // Only the video colour is checked here. ResultLineLook picks kPassedColor or kFailedColor
        // from the same flag for every component.
        EXPECT_EQ(e.video.color, c.results.videoPassed ? kPassedColor : kFailedColor);
        EXPECT_EQ(e.verdict, c.verdict);
    }
}

// A drive that could not be read has no figure: its 0 GB is not held against
// the game, and the verdict is the other three components'.
TEST(EvaluateGame, ADiskThatCouldNotBeReadLeavesTheVerdictToTheOthers) {
    // These rows differ only in cpu and video. Their disk figure is 0, and a judged disk would
    // fail the 20 GB minimum and force CannotRun.
    const struct {
        const char* what;
        HardwareProfile detected;
        Verdict verdict;
    } cases[] = {
        {"everything else met", Detected(4000, 2048, 512, 0), Verdict::RunsSmoothly},
        {"cpu short", Detected(3999, 2048, 512, 0), Verdict::MayNotRunSmoothly},
        {"video short", Detected(4000, 2048, 511, 0), Verdict::CannotRun},
    };
    GameRequirements required = Required(4000, 2048, 512, 20);
    // A recommended disk value is set too, so the test also shows that an unreadable disk is not
    // held against the recommendation.
    required.recommended.diskGb = 40;
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        // c is a copy because cases is const; setting diskUnreadable on the copy is what makes the
        // 0 GB a figure that is not judged.
        c.detected.diskUnreadable = true;
        const Evaluation e = EvaluateGame(c.detected, required);
        EXPECT_EQ(e.verdict, c.verdict);
        // The disk line is the fixed not-judged sentence in kWarningColor, where a judged line
        // would be green or red.
        EXPECT_EQ(e.disk.text, "磁盘空间无法检测！");
        EXPECT_EQ(e.disk.color, kWarningColor);
        EXPECT_EQ(ResultLineSentence(Component::Disk, c.detected, required), "磁盘空间无法检测！");
        // With IsJudged false, StandingOf returns Meets, so neither the 20 GB minimum nor the 40
        // GB recommendation marks the drive.
        EXPECT_NE(StandingOf(Component::Disk, c.detected, required), Standing::BelowMinimum);
    }
}

// The expected colours are the header constants in decimal: 255 is 0x0000FF (kFailedColor), 33023
// is 0x0080FF (kWarningColor) and 65280 is 0x00FF00 (kPassedColor). The empty-name row shows that
// VerdictSentence still appends the exclamation mark with nothing before it.
TEST(VerdictSentence, NamesTheGameInTheVerdictsColour) {
    struct SentenceCase {
        Verdict verdict;
        const char* name;
        const char* sentence;
        std::uint32_t color;
    } cases[] = {
        {Verdict::CannotRun, "仙境传说Online", "对不起，您的配置无法运行仙境传说Online！", 255},
        {Verdict::MayNotRunSmoothly, "赛车", "对不起，您的配置可能无法流畅运行赛车！", 33023},
        {Verdict::RunsSmoothly, "Chess", "恭喜您，您的配置可以流畅运行Chess！", 65280},
        {Verdict::RunsSmoothly, "", "恭喜您，您的配置可以流畅运行！", 65280},
    };
    for (const SentenceCase& c : cases) {
        EXPECT_EQ(VerdictSentence(c.verdict, c.name), c.sentence);
        // There is no SCOPED_TRACE here, so the sentence is streamed to name the failing row.
        EXPECT_EQ(VerdictLook(c.verdict).color, c.color) << c.sentence;
    }
}

TEST(ResultLineLook, SaysPassedInGreenAndFailedInRed) {
    struct LineCase {
        Component component;
        bool passed;
        const char* text;
        std::uint32_t color;
    } cases[] = {
        {Component::Cpu, true, "CPU检测通过！", 65280},
        {Component::Cpu, false, "CPU检测未通过！", 255},
        {Component::Memory, true, "内存检测通过！", 65280},
        {Component::Memory, false, "内存检测未通过！", 255},
        {Component::Disk, true, "磁盘空间检测通过！", 65280},
        {Component::Disk, false, "磁盘空间检测未通过！", 255},
        {Component::Video, true, "显卡检测通过！", 65280},
        {Component::Video, false, "显卡检测未通过！", 255},
    };
    for (const LineCase& c : cases) {
        // ResultLineLook indexes its table by the enum value, so an enum order that no longer
        // matched the table would show here as another component's label.
        const LabelLook look = ResultLineLook(c.component, c.passed);
        EXPECT_EQ(look.text, c.text);
        EXPECT_EQ(look.color, c.color) << c.text;
    }
}

}  // namespace

namespace {

// A game's minimum and, where given, what it recommends.
GameRequirements WithRecommended(GameRequirements required, std::optional<int> cpu,
                                 std::optional<int> memory, std::optional<int> video,
                                 std::optional<int> disk) {
    // All four recommended values are replaced at once; kNone leaves a component without a
    // recommendation.
    required.recommended = {cpu, memory, video, disk};
    return required;
}

constexpr auto kNone = std::nullopt;

// Standings as letters in the page's order (CPU, memory, video, disk):
// F below the minimum, R below the recommended value, M meets.
std::string Standings(const HardwareProfile& detected, const GameRequirements& required) {
    // The letters follow kPageOrder, so the third letter is video and the fourth is disk. For
    // example, "MMFM" means video is below its minimum.
    std::string letters;
    for (Component component : kPageOrder) {
        switch (StandingOf(component, detected, required)) {
            case Standing::BelowMinimum:
                letters += 'F';
                break;
            case Standing::BelowRecommended:
                letters += 'R';
                break;
            case Standing::Meets:
                letters += 'M';
                break;
        }
    }
    return letters;
}

// The minimums are 4000 MHz, 8192 MB, 2048 MB of video memory and 50 GB. The "MRMM" rows have
// memory of 12288 or 16383, at least 8192 but below 16384. In the "MMFM" row, video 1024 is below
// the 2048 minimum and is BelowMinimum even though it exceeds the 512 recommendation, because the
// minimum is tested first.
TEST(StandingOf, DecidesEachComponentAgainstTheMinimumAndTheRecommendation) {
    const GameRequirements minimum = Required(4000, 8192, 2048, 50);
    const struct {
        const char* what;
        HardwareProfile detected;
        GameRequirements required;
        const char* standings;
        bool recommends;
        bool meetsRecommendation;
        Verdict verdict;
    } cases[] = {
        {"every recommended value met, one of them exactly", Detected(16000, 16384, 8192, 100),
         WithRecommended(minimum, 16000, 16384, 4096, 60), "MMMM", true, true,
         Verdict::RunsSmoothly},
        {"the minimum met, the recommended memory not", Detected(16000, 12288, 8192, 100),
         WithRecommended(minimum, 16000, 16384, 4096, 60), "MRMM", true, false,
         Verdict::RunsSmoothly},
        {"one short of the recommended memory", Detected(16000, 16383, 8192, 100),
         WithRecommended(minimum, 16000, 16384, 4096, 60), "MRMM", true, false,
         Verdict::RunsSmoothly},
        {"a minimum that fails while its recommended value is absent",
         Detected(16000, 4096, 8192, 100), WithRecommended(minimum, 16000, kNone, 4096, 60), "MFMM",
         true, false, Verdict::MayNotRunSmoothly},
        {"a component without a recommended value meets it with its minimum",
         Detected(4000, 8192, 2048, 50), WithRecommended(minimum, kNone, kNone, kNone, 50), "MMMM",
         true, true, Verdict::RunsSmoothly},
        {"a failed minimum is short of a recommended value below it",
         Detected(4000, 8192, 1024, 50), WithRecommended(minimum, kNone, kNone, 512, kNone), "MMFM",
         true, false, Verdict::CannotRun},
        {"a recommended value below the minimum is met with the minimum",
         Detected(4000, 8192, 2048, 50), WithRecommended(minimum, 1000, kNone, kNone, kNone),
         "MMMM", true, true, Verdict::RunsSmoothly},
        {"a record without recommended values", Detected(3999, 8192, 2048, 49), minimum, "FMMF",
         false, false, Verdict::CannotRun},
        {"a record without recommended values, everything met", Detected(4000, 8192, 2048, 50),
         minimum, "MMMM", false, true, Verdict::RunsSmoothly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Standings(c.detected, c.required), c.standings);
        EXPECT_EQ(RecommendsAnything(c.required), c.recommends);
        // MeetsRecommendation is false whenever any letter is not M. It is true for a record
        // without recommendations once every minimum is met.
        EXPECT_EQ(MeetsRecommendation(c.detected, c.required), c.meetsRecommendation);
        // The verdict is the minimum's alone, as it always was.
        EXPECT_EQ(DecideVerdict(CheckRequirements(c.detected, c.required)), c.verdict);
        // EvaluateGame must agree because it goes through CheckRequirements, not StandingOf; a
        // recommendation only marks lines.
        EXPECT_EQ(EvaluateGame(c.detected, c.required).verdict, c.verdict);
    }
}

TEST(ResultLineSentence, MarksALineThatMeetsTheMinimumButNotTheRecommendation) {
    const GameRequirements required =
        WithRecommended(Required(4000, 8192, 2048, 50), 8000, 16384, kNone, 50);
    // Traced: cpu 3999 < 4000 fails. Memory 12288 meets 8192 but not 16384, so the mark follows
    // the passed sentence. Video 1024 < 2048 fails and has no recommendation. Disk 50 meets both
    // values of 50.
    const HardwareProfile detected = Detected(3999, 12288, 1024, 50);
    EXPECT_EQ(ResultLineSentence(Component::Cpu, detected, required), "CPU检测未通过！");
    EXPECT_EQ(ResultLineSentence(Component::Memory, detected, required), "内存检测通过！未达推荐");
    EXPECT_EQ(ResultLineSentence(Component::Video, detected, required), "显卡检测未通过！");
    EXPECT_EQ(ResultLineSentence(Component::Disk, detected, required), "磁盘空间检测通过！");
    // The line keeps its written colour.
    EXPECT_EQ(EvaluateGame(detected, required).memory.color, kPassedColor);
    EXPECT_EQ(RecommendationColor(true), kPassedColor);
    EXPECT_EQ(RecommendationColor(false), kWarningColor);
}

}  // namespace
