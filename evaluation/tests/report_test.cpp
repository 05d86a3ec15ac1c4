/*
 * Checks how one game's comparison is put into words: the figure strings of each length, the
 * compact form's 万 and 亿, middle elision by whole UTF-8 characters, shortfalls in each unit, the
 * recommendation sentence, and the full report with its marks, verdict and upgrade list. Cases
 * build a detected profile with Detected and a GameRequirements by aggregate, whose four leading
 * values are processor MHz, memory MB, video memory MB and disk GB. Each case compares exact
 * strings.
 */
#include "evaluation/report.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "evaluation/tests/detected.h"

namespace {

TEST(FiguresText, NamesWhatTheGameNeedsAndWhatThisComputerHasInEachUnit) {
    const HardwareProfile detected = Detected(9600, 4096, 8192, 37);
    // Nothing is recommended here, so every form holds just two figures.
    const GameRequirements required{2000, 8192, 512, 40};
    struct Case {
        Component component;
        std::string full;
        std::string shortened;
    } cases[] = {
        {Component::Cpu, "需要 2000 MHz · 本机 9600 MHz", "需2000/有9600MHz"},
        {Component::Memory, "需要 8192 MB · 本机 4096 MB", "需8192/有4096MB"},
        {Component::Video, "需要 512 MB · 本机 8192 MB", "需512/有8192MB"},
        {Component::Disk, "需要 40 GB · 本机 37 GB", "需40/有37GB"},
    };
    for (const Case& c : cases) {
        // The full form joins the game's need and this computer's figure with a middle dot. The
        // short form drops the words and spaces and writes the unit once, at the end.
        EXPECT_EQ(FiguresText(c.component, detected, required), c.full);
        EXPECT_EQ(ShortFiguresText(c.component, detected, required), c.shortened);
    }
}

// Ten-digit requirements once cut the short form before this computer's
// figure ("需2147483647/有"); the compact form keeps both.
TEST(FiguresText, TheCompactFormWritesLargeNumbersInWanAndYi) {
    // Only the requirement is ever shortened; this computer's 24105 MB stays as detected.
    const HardwareProfile detected = Detected(4192, 24105, 4095, 61);
    struct Case {
        Component component;
        GameRequirements required;
        std::string compact;
    } cases[] = {
        {Component::Cpu, {2147483647, 0, 0, 0}, "需21.4亿/有4192MHz"},
        {Component::Memory, {0, 131072, 0, 0}, "需13.1万/有24105MB"},
        {Component::Video, {0, 0, 100000, 0}, "需10万/有4095MB"},
        {Component::Disk, {0, 0, 0, 99999}, "需99999/有61GB"},
        {Component::Disk, {0, 0, 0, -2147483647 - 1}, "需-21.4亿/有61GB"},
    };
    // Traced: 2147483647 is 21.47亿 but is written 21.4亿, so the decimal is cut, not rounded.
    // 131072 gives 13.1万, and 100000 gives 10万 with no .0. 99999 stays whole although it is above
    // ten thousand, and the lowest int keeps its sign as -21.4亿.
    for (const Case& c : cases)
        EXPECT_EQ(CompactFiguresText(c.component, detected, c.required), c.compact);
}

// Elision keeps keep characters around one ellipsis, the front taking the odd one. Keep 5 gives 3
// before and 2 after, keep 1 only the first, keep 0 the ellipsis alone, and a text no longer than
// keep is unchanged.
TEST(ElideMiddle, KeepsWholeCharactersAroundAnEllipsis) {
    struct Case {
        std::string text;
        std::size_t keep;
        std::string elided;
    } cases[] = {
        {"ABCDEFGHIJ", 4, "AB…IJ"},
        {"ABCDEFGHIJ", 5, "ABC…IJ"},
        {"ABCDEFGHIJ", 10, "ABCDEFGHIJ"},
        {"ABCDEFGHIJ", 1, "A…"},
        {"ABCDEFGHIJ", 0, "…"},
        {"英雄联盟传奇", 4, "英雄…传奇"},
        {"英雄League联盟", 5, "英雄L…联盟"},
        // Four-byte characters, and a stray byte that begins none.
        {"😀😁😂😃", 2, "😀…😃"},
        {"a\xE8\x8B\xB1\xFF"
         "bcd",
         3, "a英…d"},
        {"ab\xE8\x8B", 4, "ab\xE8\x8B"},
    };
    // A byte that begins no UTF-8 character, such as 0xFF, counts as one character, and an
    // incomplete sequence falls apart into its bytes, so ab plus two lead bytes counts 4 and stays
    // whole at keep 4. The literal is split after \xFF because the hex escape would otherwise take
    // in b, c and d.
    for (const Case& c : cases) {
        EXPECT_EQ(ElideMiddle(c.text, c.keep), c.elided) << c.text << " " << c.keep;
    }
    // Characters are counted, not bytes: 2 Chinese, 6 Latin and 2 Chinese make 10.
    EXPECT_EQ(CharacterCount("英雄League联盟"), 10u);
    // The trade mark sign and the four-byte emoji each count as one.
    EXPECT_EQ(CharacterCount("GeForce™ 😀"), 10u);
    EXPECT_EQ(CharacterCount("x\xE8\x8B"), 3u);  // cut short: each byte alone
}

TEST(ComposeReportText, HoldsTheGameTheSixLinesTheFiguresWithPassOrFailAndTheVerdict) {
    const CheckReport report{
        .program = "检测器 V1.0",
        .date = "2026-12-12",
        .game = "英雄传说",
        .hardwareLines = {"Fake CPU", "4096 MB", "独立显卡   显存 8192 MB", "C盘剩余: 37 GB",
                          "未检测到声卡", "Fake OS"},
        .detected = Detected(9600, 4096, 8192, 37),
        .required = {2000, 8192, 512, 40},
        .verdictSentence = "对不起，您的配置无法运行英雄传说！",
    };
    // Memory and disk fail, so their lines add the shortfall, 8192 - 4096 = 4096 MB and 40 - 37 =
    // 3 GB. Each gets an upgrade line at its minimum.
    EXPECT_EQ(ComposeReportText(report),
              "检测器 V1.0 检测报告\r\n"
              "日期: 2026-12-12\r\n"
              "游戏: 英雄传说\r\n"
              "\r\n"
              "本机配置\r\n"
              "CPU: Fake CPU\r\n"
              "内存: 4096 MB\r\n"
              "显卡: 独立显卡   显存 8192 MB\r\n"
              "磁盘: C盘剩余: 37 GB\r\n"
              "声卡: 未检测到声卡\r\n"
              "操作系统: Fake OS\r\n"
              "\r\n"
              "游戏要求\r\n"
              "CPU: 需要 2000 MHz · 本机 9600 MHz  通过\r\n"
              "内存: 需要 8192 MB · 本机 4096 MB  未通过 · 内存还差 4096 MB\r\n"
              "显卡: 需要 512 MB · 本机 8192 MB  通过\r\n"
              "磁盘空间: 需要 40 GB · 本机 37 GB  未通过 · 磁盘空间还差 3 GB\r\n"
              "\r\n"
              "结论: 对不起，您的配置无法运行英雄传说！\r\n"
              "\r\n"
              "升级建议\r\n"
              "内存: 至少 8192 MB\r\n"
              "磁盘空间: 至少 40 GB\r\n");
}

// A drive that could not be read shows no figure of this computer's in any
// form, and its report line says it was not judged.
TEST(ComposeReportText, ADiskThatCouldNotBeReadHasNoFigureAndIsNotJudged) {
    // The free-disk figure is 0 but marked unreadable, so no form may show it.
    HardwareProfile detected = Detected(9600, 4096, 8192, 0);
    detected.diskUnreadable = true;
    GameRequirements required{2000, 2048, 512, 40};
    EXPECT_EQ(FiguresText(Component::Disk, detected, required), "需要 40 GB");
    EXPECT_EQ(ShortFiguresText(Component::Disk, detected, required), "需40GB");
    EXPECT_EQ(CompactFiguresText(Component::Disk, detected, required), "需40GB");
    required.recommended.diskGb = 80;
    EXPECT_EQ(FiguresText(Component::Disk, detected, required), "需要 40 GB · 推荐 80 GB");
    // The deciding form names only the minimum, although 80 GB is recommended.
    EXPECT_EQ(DecidingFiguresText(Component::Disk, detected, required), "需40GB");
    const CheckReport report{
        .program = "检测器 V1.0",
        .date = "2026-12-12",
        .game = "英雄传说",
        .hardwareLines = {"Fake CPU", "4096 MB", "独立显卡   显存 8192 MB", "D盘无法读取",
                          "未检测到声卡", "Fake OS"},
        .detected = detected,
        .required = required,
        .verdictSentence = "恭喜您，您的配置可以流畅运行英雄传说！",
    };
    const std::string text = ComposeReportText(report);
    EXPECT_NE(text.find("磁盘: D盘无法读取\r\n"), std::string::npos) << text;
    // The disk line's mark is 无法检测 instead of a pass or a fail.
    EXPECT_NE(text.find("磁盘空间: 需要 40 GB · 推荐 80 GB  无法检测\r\n"), std::string::npos)
        << text;
}

// Each mark follows its own component's comparison, equal values passing.
TEST(ComposeReportText, EachComponentIsMarkedByItsOwnComparison) {
    struct Case {
        HardwareProfile detected;
        std::string marks;  // C, M, V, D: P passed, F failed
    } cases[] = {
        {Detected(100, 200, 300, 400), "PPPP"}, {Detected(99, 200, 300, 400), "FPPP"},
        {Detected(100, 199, 300, 400), "PFPP"}, {Detected(100, 200, 299, 400), "PPFP"},
        {Detected(100, 200, 300, 399), "PPPF"},
    };
    for (const Case& c : cases) {
        // The other report fields stay empty; only the requirement lines are examined.
        CheckReport report{};
        report.detected = c.detected;
        report.required = {100, 200, 300, 400};
        const std::string text = ComposeReportText(report);
        std::string marks;
        for (const char* name :
             {"\r\nCPU: 需要", "\r\n内存: 需要", "\r\n显卡: 需要", "\r\n磁盘空间: 需要"}) {
            const std::size_t at = text.find(name);
            ASSERT_NE(at, std::string::npos) << name;
            // The search starts two bytes in, which skips the line break each name begins with,
            // and so finds the break that ends this line.
            const std::size_t end = text.find("\r\n", at + 2);
            // Only the text from the name to its line's end is searched, so another component's
            // 未通过 cannot mark this one.
            marks += text.substr(at, end - at).find("  未通过") != std::string::npos ? 'F' : 'P';
        }
        EXPECT_EQ(marks, c.marks);
    }
}

// With a recommended value each form carries three figures; a component the
// game recommends nothing for keeps its two.
TEST(FiguresText, PutsTheRecommendedValueBetweenTheMinimumAndThisComputers) {
    const HardwareProfile detected = Detected(9600, 12288, 8192, 37);
    GameRequirements required{2000, 8192, 512, 40};
    // Video recommends nothing. The disk recommends 60 while this computer has 37, below even the
    // minimum of 40.
    required.recommended = {160000, 16384, std::nullopt, 60};
    struct Case {
        Component component;
        std::string full, shortened, compact, deciding;
    } cases[] = {
        {Component::Cpu, "需要 2000 MHz · 推荐 160000 MHz · 本机 9600 MHz",
         "需2000/荐160000/有9600MHz", "需2000/荐16万/有9600MHz", "荐160000/有9600MHz"},
        {Component::Memory, "需要 8192 MB · 推荐 16384 MB · 本机 12288 MB",
         "需8192/荐16384/有12288MB", "需8192/荐16384/有12288MB", "荐16384/有12288MB"},
        {Component::Video, "需要 512 MB · 本机 8192 MB", "需512/有8192MB", "需512/有8192MB",
         "需512/有8192MB"},
        // Below its minimum the line is decided by the minimum.
        {Component::Disk, "需要 40 GB · 推荐 60 GB · 本机 37 GB", "需40/荐60/有37GB",
         "需40/荐60/有37GB", "需40/有37GB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FiguresText(c.component, detected, required), c.full);
        EXPECT_EQ(ShortFiguresText(c.component, detected, required), c.shortened);
        EXPECT_EQ(CompactFiguresText(c.component, detected, required), c.compact);
        // The deciding form keeps the figure that decides the line. That is the recommendation for
        // CPU and memory, which meet their minimum but not it, and the minimum for the disk, which
        // fails it, and for video, which has no recommendation.
        EXPECT_EQ(DecidingFiguresText(c.component, detected, required), c.deciding);
    }
}

TEST(RecommendationSentence, SaysAllMetOrNamesTheComponentsShortOfIt) {
    const GameRequirements minimum{2000, 8192, 512, 40};
    const auto recommending =
        [&](std::optional<std::int32_t> cpu, std::optional<std::int32_t> memory,
            std::optional<std::int32_t> video, std::optional<std::int32_t> disk) {
            // Copies the minimum and sets the four recommended values, a nullopt leaving that one
            // absent.
            GameRequirements required = minimum;
            required.recommended = {cpu, memory, video, disk};
            return required;
        };
    const struct {
        const char* what;
        HardwareProfile detected;
        GameRequirements required;
        std::string sentence;
    } cases[] = {
        {"all met", Detected(4000, 16384, 1024, 60), recommending(4000, 16384, 1024, 60),
         "推荐配置：全部达到"},
        {"memory short", Detected(4000, 12288, 1024, 60), recommending(4000, 16384, 1024, 60),
         "推荐配置：内存未达到"},
        {"in the page's order, a failed minimum among them", Detected(1000, 8192, 256, 39),
         recommending(4000, std::nullopt, 1024, std::nullopt),
         "推荐配置：CPU、显卡、磁盘空间未达到"},
        {"nothing recommended", Detected(1000, 8192, 256, 39), minimum, ""},
    };
    for (const auto& c : cases) {
        // The third case lists CPU and video, short of 4000 and 1024, and the disk, which
        // recommends nothing but fails its minimum of 40 with 39. Memory, with no recommendation
        // and its minimum met, is left out. With nothing recommended at all the sentence is empty,
        // even though a minimum fails.
        EXPECT_EQ(RecommendationSentence(c.detected, c.required), c.sentence) << c.what;
    }
}

TEST(ComposeReportText, GivesTheRecommendedFiguresAndWhereTheRecommendationStands) {
    CheckReport report{};
    report.program = "检测器 V1.0";
    report.game = "英雄传说";
    report.detected = Detected(9600, 12288, 8192, 37);
    report.required = {2000, 8192, 512, 40};
    report.required.recommended = {8000, 16384, std::nullopt, std::nullopt};
    report.verdictSentence = "对不起，您的配置无法运行英雄传说！";
    const std::string text = ComposeReportText(report);
    // Memory 12288 passes 8192 but is 4096 short of 16384, so its mark reads passed but short of
    // the recommendation, and its upgrade line gives the recommended figure. The disk's 37 fails
    // 40, so the recommendation line names it too, written with an ASCII colon.
    const std::string expected =
        "游戏要求\r\n"
        "CPU: 需要 2000 MHz · 推荐 8000 MHz · 本机 9600 MHz  通过\r\n"
        "内存: 需要 8192 MB · 推荐 16384 MB · 本机 12288 MB  通过，未达推荐 · 内存距推荐还差 "
        "4096 MB\r\n"
        "显卡: 需要 512 MB · 本机 8192 MB  通过\r\n"
        "磁盘空间: 需要 40 GB · 本机 37 GB  未通过 · 磁盘空间还差 3 GB\r\n"
        "\r\n"
        "结论: 对不起，您的配置无法运行英雄传说！\r\n"
        "推荐配置: 内存、磁盘空间未达到\r\n"
        "\r\n"
        "升级建议\r\n"
        "内存: 推荐 16384 MB\r\n"
        "磁盘空间: 至少 40 GB\r\n";
    ASSERT_GE(text.size(), expected.size());
    // Only the end of the report, from 游戏要求 on, is compared.
    EXPECT_EQ(text.substr(text.size() - expected.size()), expected) << text;
}

// The long form says how far each component falls short, in its unit, of the
// minimum first and then of the recommendation; a component that meets both
// says nothing more.
TEST(ShortfallText, SaysHowFarEachComponentFallsShortInItsUnit) {
    GameRequirements required{6000, 8192, 2048, 40};
    required.recommended = {12000, 16384, std::nullopt, 30};
    const struct Case {
        const char* what;
        HardwareProfile detected;
        Component component;
        std::string shortfall, longForm;
    } cases[] = {
        {"cpu below its minimum", Detected(4192, 0, 0, 0), Component::Cpu, "CPU还差 1808 MHz",
         "需要 6000 MHz · 推荐 12000 MHz · 本机 4192 MHz · CPU还差 1808 MHz"},
        {"cpu below the recommendation", Detected(8000, 0, 0, 0), Component::Cpu,
         "CPU距推荐还差 4000 MHz",
         "需要 6000 MHz · 推荐 12000 MHz · 本机 8000 MHz · CPU距推荐还差 4000 MHz"},
        {"memory short of its minimum", Detected(0, 4096, 0, 0), Component::Memory,
         "内存还差 4096 MB", "需要 8192 MB · 推荐 16384 MB · 本机 4096 MB · 内存还差 4096 MB"},
        {"memory at the recommendation", Detected(0, 16384, 0, 0), Component::Memory, "",
         "需要 8192 MB · 推荐 16384 MB · 本机 16384 MB"},
        {"video memory, negative as detected", Detected(0, 0, -1, 0), Component::Video,
         "显存还差 2049 MB", "需要 2048 MB · 本机 -1 MB · 显存还差 2049 MB"},
        {"disk below a minimum above its recommendation", Detected(0, 0, 0, 28), Component::Disk,
         "磁盘空间还差 12 GB", "需要 40 GB · 推荐 30 GB · 本机 28 GB · 磁盘空间还差 12 GB"},
        {"disk at its minimum, above that recommendation", Detected(0, 0, 0, 40), Component::Disk,
         "", "需要 40 GB · 推荐 30 GB · 本机 40 GB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The minimum is checked first: 6000 - 4192 = 1808 MHz short. Only once it is met does the
        // gap to the recommendation show, 12000 - 8000 = 4000. The disk recommends 30, below its
        // minimum of 40, so 28 is 12 short of the minimum and 40 meets both. Video memory is named
        // 显存, and a detected -1 gives 2048 - (-1) = 2049.
        EXPECT_EQ(ShortfallText(c.component, c.detected, required), c.shortfall);
        // The long form is the full form with a non-empty shortfall appended after another middle
        // dot.
        EXPECT_EQ(LongFiguresText(c.component, c.detected, required), c.longForm);
    }
}

// Figures from the 32-bit range's two ends fall short by more than it holds.
TEST(ShortfallText, IsNotWrappedAtTheRangesEnds) {
    const GameRequirements required{INT_MAX, 0, 0, 0};
    // INT_MAX - INT_MIN is 4294967295, beyond int32, so the difference has to be taken in a wider
    // type to come out whole and positive.
    EXPECT_EQ(ShortfallText(Component::Cpu, Detected(INT_MIN, 0, 0, 0), required),
              "CPU还差 4294967295 MHz");
}

// The upgrade list names the parts to raise and the least figure of each,
// the minimum's then the recommendation's, and explains the processor's
// figure; nothing short, no list.
TEST(ComposeReportText, EndsWithTheUpgradeListForThisGame) {
    CheckReport report{};
    report.required = {6000, 4096, 1024, 16};
    report.required.recommended = {12000, 8192, 512, std::nullopt};
    report.detected = Detected(4192, 6144, 4095, 68);
    // CPU fails its minimum, so its line gives both figures and says how the processor's figure is
    // made. Memory 6144 passes 4096 but not 8192, so only the recommendation is named. Video 4095
    // passes both 1024 and 512, and disk 68 passes 16, so neither is listed.
    const std::string text = ComposeReportText(report);
    const std::string list =
        "\r\n升级建议\r\n"
        "CPU: 至少 6000 MHz，推荐 12000 MHz（主频 MHz 乘以逻辑处理器数）\r\n"
        "内存: 推荐 8192 MB\r\n";
    ASSERT_GE(text.size(), list.size());
    EXPECT_EQ(text.substr(text.size() - list.size()), list) << text;

    report.detected = Detected(12000, 8192, 1024, 16);
    // Here every minimum and recommendation is met, the equal figures included, and the disk
    // recommends nothing, so even the heading is left out.
    EXPECT_EQ(ComposeReportText(report).find("升级建议"), std::string::npos);
}

}  // namespace
