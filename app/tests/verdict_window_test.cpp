#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/check_session.h"
#include "app/evaluate.h"
#include "app/main_window_controls.h"
#include "app/steps.h"
#include "app/tests/app_fixture.h"
#include "assets/images.h"
#include "base/fatal.h"
#include "catalogue/catalogue_writer.h"
#include "catalogue/record_database.h"
#include "catalogue/stored_text.h"
#include "evaluation/load_requirements.h"
#include "evaluation/report.h"
#include "evaluation/requirements.h"
#include "evaluation/tests/detected.h"
#include "runtime/testing.h"
#include "runtime/tests/exit_report.h"
#include "runtime/tests/window_test_support.h"
#include "runtime/window_runtime.h"
#include "win/text.h"

namespace {

using namespace Catalogue;
using WindowRuntime::Control;

constexpr std::uint32_t kGreen = 65280, kRed = 255, kOrange = 33023;

// Requirements: cpu, memory, video, disk.
std::string ThreeGames() {
    const std::vector<CatalogueRecord> records = {
        {{StoredTextField("Warcraft III"), StoredTextField("即时战略"), Int32Field(2000),
          Int32Field(1024), Int32Field(256), Int32Field(10)}},
        {{StoredTextField("扫雷"), StoredTextField("益智"), Int32Field(0), Int32Field(0),
          Int32Field(0), Int32Field(0)}},
        {{StoredTextField(""), StoredTextField("无名"), Int32Field(0), Int32Field(0), Int32Field(0),
          Int32Field(0)}},
    };
    return EncodeCatalogue(records).value();
}

// The written sentence, then the figures: in full on the line where they fit,
// else shortened there; the long form, which says what a short component
// lacks, in the tooltip wherever it is more than the line shows.
void ExpectSentenceAndFigures(Control label, const std::string& sentence, Component component,
                              const HardwareProfile& detected) {
    const std::string full =
        sentence + " " + FiguresText(component, detected, Session().requirements);
    const std::string shortened =
        sentence + " " + ShortFiguresText(component, detected, Session().requirements);
    const std::string longForm =
        sentence + " " + LongFiguresText(component, detected, Session().requirements);
    const std::string shown = WindowRuntime::GetControlText(label);
    if (shown == full) {
        EXPECT_TRUE(WindowRuntime::TextFitsLabel(label, full)) << full;
        EXPECT_EQ(WindowRuntime::GetControlTooltip(label), longForm == full ? "" : longForm);
    } else {
        if (WindowRuntime::TextFitsLabel(label, shortened))
            EXPECT_EQ(shown, shortened);
        else
            EXPECT_EQ(shown, sentence + " " +
                                 CompactFiguresText(component, detected, Session().requirements));
        EXPECT_FALSE(WindowRuntime::TextFitsLabel(label, full)) << full;
        EXPECT_EQ(WindowRuntime::GetControlTooltip(label), longForm);
    }
}

std::string IconName(const ImageBytes* icon) {
    if (icon == &CannotRunIcon) return "CannotRunIcon";
    if (icon == &MayNotRunSmoothlyIcon) return "MayNotRunSmoothlyIcon";
    if (icon == &RunsSmoothlyIcon) return "RunsSmoothlyIcon";
    return icon ? "another image" : "no image";
}

// The icons are told apart by the colour they paint: a green disc, an amber
// triangle, a red disc (whose red, unlike the amber's orange shading, has as
// much blue as green). No background of the test's page has these.
bool IsIconGreen(COLORREF c) {
    return GetGValue(c) > 150 && GetRValue(c) < 140 && GetBValue(c) < 180;
}
bool IsIconAmber(COLORREF c) {
    return GetRValue(c) > 200 && GetGValue(c) > 150 && GetBValue(c) < 120;
}
bool IsIconRed(COLORREF c) {
    return GetRValue(c) > 180 && GetGValue(c) < 130 && GetBValue(c) < 130 &&
           std::abs(GetGValue(c) - GetBValue(c)) < 40;
}

// The icon the verdict picture shows on the screen: the one whose colour
// covers a good part of the box, while the others' colours are absent (the
// transparent corners of a new icon must not show the old one).
std::string PaintedIconName() {
    HWND box = WindowRuntime::GetControlHandle(VerdictPicture);
    WindowRuntime::SetControlVisible(VerdictPicture, true);
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const RECT area{0, 0, 128, 128};
    const struct {
        const ImageBytes* icon;
        int pixels;
    } counts[] = {
        {&RunsSmoothlyIcon, WindowTest::CountPixels(box, area, IsIconGreen)},
        {&MayNotRunSmoothlyIcon, WindowTest::CountPixels(box, area, IsIconAmber)},
        {&CannotRunIcon, WindowTest::CountPixels(box, area, IsIconRed)},
    };
    constexpr int kCovered = 128 * 128 / 5, kAbsent = 40;
    const ImageBytes* shown = nullptr;
    for (const auto& c : counts) {
        if (c.pixels >= kCovered) {
            if (shown) return "two icons at once";
            shown = c.icon;
        } else if (c.pixels > kAbsent) {
            return "a trace of " + IconName(c.icon) + " (" + std::to_string(c.pixels) + " pixels)";
        }
    }
    return IconName(shown);
}

class VerdictWindowTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        AppTest::PlaceCatalogue(ThreeGames());
        AppTest::StartProgramQuickly();
    }
    static void TearDownTestSuite() { AppTest::StopProgram(); }
};

struct Line {
    Control label;
    const char* passed;
    const char* failed;
    Component component;
};
const Line kLines[] = {
    {CpuResultLabel, "CPU检测通过！", "CPU检测未通过！", Component::Cpu},
    {MemoryResultLabel, "内存检测通过！", "内存检测未通过！", Component::Memory},
    {VideoResultLabel, "显卡检测通过！", "显卡检测未通过！", Component::Video},
    {DiskResultLabel, "磁盘空间检测通过！", "磁盘空间检测未通过！", Component::Disk},
};

// What the player reads, the line or, where it is shortened, its tooltip.
std::string FullLine(Control label) {
    const std::string tooltip = WindowRuntime::GetControlTooltip(label);
    return tooltip.empty() ? WindowRuntime::GetControlText(label) : tooltip;
}

TEST_F(VerdictWindowTest, EachLineCarriesWhatTheGameNeedsAndWhatThisComputerHas) {
    Session().profile = Detected(9600, 1023, 4096, 37);
    AppTest::EvaluateRecord(1);
    EXPECT_EQ(FullLine(CpuResultLabel), "CPU检测通过！ 需要 2000 MHz · 本机 9600 MHz");
    EXPECT_EQ(FullLine(MemoryResultLabel),
              "内存检测未通过！ 需要 1024 MB · 本机 1023 MB · 内存还差 1 MB");
    EXPECT_EQ(FullLine(VideoResultLabel), "显卡检测通过！ 需要 256 MB · 本机 4096 MB");
    EXPECT_EQ(FullLine(DiskResultLabel), "磁盘空间检测通过！ 需要 10 GB · 本机 37 GB");
    EXPECT_EQ(WindowRuntime::GetLabelTextColor(MemoryResultLabel), kRed);
}

// The decision itself is evaluation's, tested there case by case; here, that
// the page shows it: each label its own component's line and colour, each
// verdict its icon, sentence and colour.
TEST_F(VerdictWindowTest, WritesEachLineTheIconAndTheSentence) {
    struct Case {
        const char* what;
        std::int32_t record;
        HardwareProfile detected;
        bool passed[4];  // cpu, memory, video, disk as on the page
        const char* sentence;
        std::uint32_t color;
        const ImageBytes* icon;
    } cases[] = {
        {"equal values pass",
         1,
         Detected(2000, 1024, 256, 10),
         {true, true, true, true},
         "恭喜您，您的配置可以流畅运行Warcraft III！",
         kGreen,
         &RunsSmoothlyIcon},
        {"cpu, video and disk short, memory not",
         1,
         Detected(1999, 1024, 255, 9),
         {false, true, false, false},
         "对不起，您的配置无法运行Warcraft III！",
         kRed,
         &CannotRunIcon},
        {"memory short",
         1,
         Detected(2000, 1023, 256, 10),
         {true, false, true, true},
         "对不起，您的配置可能无法流畅运行Warcraft III！",
         kOrange,
         &MayNotRunSmoothlyIcon},
        {"empty name",
         3,
         Detected(1, 1, 1, 1),
         {true, true, true, true},
         "恭喜您，您的配置可以流畅运行！",
         kGreen,
         &RunsSmoothlyIcon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session().profile = c.detected;
        AppTest::EvaluateRecord(c.record);
        for (int i = 0; i < 4; ++i) {
            const Line& line = kLines[i];
            ExpectSentenceAndFigures(line.label, c.passed[i] ? line.passed : line.failed,
                                     line.component, c.detected);
            EXPECT_EQ(WindowRuntime::GetLabelTextColor(line.label), c.passed[i] ? kGreen : kRed)
                << line.passed;
        }
        EXPECT_EQ(WindowRuntime::GetControlText(VerdictLabel), c.sentence);
        EXPECT_EQ(WindowRuntime::GetLabelTextColor(VerdictLabel), c.color);
        EXPECT_EQ(PaintedIconName(), IconName(c.icon));
    }
}

// The main window's tooltip window, and whether it has a tool at a point of
// the form's client area.
struct TooltipSearch {
    HWND owner, found;
};

// A lambda would be cdecl on i686, not the callback's stdcall.
BOOL CALLBACK FindOwnedTooltip(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<TooltipSearch*>(data);
    char name[64]{};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, TOOLTIPS_CLASSA) != 0 || GetWindow(window, GW_OWNER) != search->owner)
        return TRUE;
    search->found = window;
    return FALSE;
}

HWND MainTooltip() {
    TooltipSearch search{WindowRuntime::GetControlHandle(MainWindow), nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindOwnedTooltip, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool TipAt(HWND tooltip, POINT point) {
    TTHITTESTINFOA hit{};
    hit.hwnd = WindowRuntime::GetControlHandle(MainWindow);
    hit.pt = point;
    hit.ti.cbSize = sizeof hit.ti;
    return SendMessageW(tooltip, TTM_HITTESTA, 0, reinterpret_cast<LPARAM>(&hit)) != 0;
}

// A shortened line's tip covers the line only while the verdict page shows
// it: on another page the pointer over that place shows nothing.
TEST_F(VerdictWindowTest, AShortenedLinesTooltipCoversItOnlyWhileItShows) {
    Session().profile = Detected(9600, 1023, 4096, 37);
    AppTest::EvaluateRecord(1);
    ASSERT_NE(WindowRuntime::GetControlTooltip(CpuResultLabel), "") << "the CPU line fits";
    const HWND tooltip = MainTooltip();
    ASSERT_TRUE(tooltip);
    const POINT onCpuLine{320, 105};
    WindowRuntime::SetControlVisible(CpuResultLabel, true);
    EXPECT_TRUE(TipAt(tooltip, onCpuLine));
    WindowRuntime::SetControlVisible(CpuResultLabel, false);
    EXPECT_FALSE(TipAt(tooltip, onCpuLine));
    // Written while hidden, as a click in the list does on the first page.
    EvaluateRequirements(Session());
    EXPECT_FALSE(TipAt(tooltip, onCpuLine));
    WindowRuntime::SetControlVisible(CpuResultLabel, true);
    EXPECT_TRUE(TipAt(tooltip, onCpuLine));
    WindowRuntime::SetControlVisible(CpuResultLabel, false);
}

// Texts too long for their labels: a name of 300 letters, a long Chinese
// name, and a ten-digit requirement.
class VerdictLongTextTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string chinese;
        for (int i = 0; i < 40; ++i) chinese += "很长的名字";
        const std::vector<CatalogueRecord> records = {
            {{StoredTextField(std::string(300, 'A') + "Z"), StoredTextField("动作"), Int32Field(0),
              Int32Field(0), Int32Field(0), Int32Field(0)}},
            {{StoredTextField(chinese + "终"), StoredTextField("动作"), Int32Field(0),
              Int32Field(0), Int32Field(0), Int32Field(0)}},
            {{StoredTextField("大CPU"), StoredTextField("动作"), Int32Field(2147483647),
              Int32Field(0), Int32Field(0), Int32Field(0)}},
        };
        AppTest::PlaceCatalogue(EncodeCatalogue(records).value());
        AppTest::StartProgramQuickly();
    }
    static void TearDownTestSuite() { AppTest::StopProgram(); }
};

// The sentence was cut at the label's right edge, the end of the name and
// the "！" never shown: now the name gives way in its middle, and the whole
// sentence rests under the pointer and goes into the report.
TEST_F(VerdictLongTextTest, ALongNameGivesWayInItsMiddleAndTheWholeSentenceIsInTheTooltip) {
    Session().profile = Detected(9600, 4096, 4096, 100);
    for (const std::int32_t record : {1, 2}) {
        SCOPED_TRACE(record);
        AppTest::EvaluateRecord(record);
        const std::string shown = WindowRuntime::GetControlText(VerdictLabel);
        const std::string whole = Session().shown.sentence;
        EXPECT_TRUE(WindowRuntime::TextFitsLabelArea(VerdictLabel, shown)) << shown;
        EXPECT_FALSE(WindowRuntime::TextFitsLabelArea(VerdictLabel, whole));
        EXPECT_EQ(shown.rfind("恭喜您，您的配置可以流畅运行", 0), 0u) << shown;
        EXPECT_NE(shown.find("…"), std::string::npos) << shown;
        EXPECT_EQ(shown.substr(shown.size() - std::string(record == 1 ? "Z！" : "终！").size()),
                  record == 1 ? "Z！" : "终！");
        EXPECT_EQ(WindowRuntime::GetControlTooltip(VerdictLabel), whole);
        EXPECT_NE(ShownReportText(Session()).find(whole), std::string::npos);
    }
    // A name that fits is shown whole, with no tooltip.
    AppTest::EvaluateRecord(3);
    EXPECT_EQ(WindowRuntime::GetControlText(VerdictLabel),
              "对不起，您的配置可能无法流畅运行大CPU！");
    EXPECT_EQ(WindowRuntime::GetControlTooltip(VerdictLabel), "");
}

// "需2147483647/有" lost this computer's figure; the compact form keeps it.
TEST_F(VerdictLongTextTest, ATenDigitRequirementStillShowsThisComputersFigure) {
    Session().profile = Detected(9600, 4096, 4096, 100);
    AppTest::EvaluateRecord(3);
    const std::string shown = WindowRuntime::GetControlText(CpuResultLabel);
    EXPECT_EQ(shown, "CPU检测未通过！ 需21.4亿/有9600MHz");
    EXPECT_TRUE(WindowRuntime::TextFitsLabel(CpuResultLabel, shown));
    EXPECT_EQ(WindowRuntime::GetControlTooltip(CpuResultLabel),
              "CPU检测未通过！ 需要 2147483647 MHz · 本机 9600 MHz · CPU还差 2147474047 MHz");
}

// Games that recommend values beside one that does not. Requirements: cpu,
// memory, video, disk, then the recommended values where given.
std::string RecommendingGames() {
    const auto game = [](const char* name, std::vector<FieldValue> recommended) {
        CatalogueRecord record{{StoredTextField(name), StoredTextField("动作"), Int32Field(1000),
                                Int32Field(2048), Int32Field(512), Int32Field(10)}};
        for (FieldValue& field : recommended) record.fields.push_back(std::move(field));
        return record;
    };
    std::string longName;
    for (int i = 0; i < 12; ++i) longName += "很长的名字";
    const std::vector<CatalogueRecord> records = {
        game("推荐齐全", {Int32Field(4000), Int32Field(8192), Int32Field(2048), Int32Field(20)}),
        game("只推荐磁盘",
             {StoredTextField(""), StoredTextField(""), StoredTextField(""), Int32Field(20)}),
        game("不推荐", {}),
        game((longName + "终").c_str(),
             {Int32Field(1), Int32Field(1), Int32Field(1), Int32Field(1)}),
    };
    return EncodeCatalogue(records).value();
}

class VerdictRecommendationTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        AppTest::PlaceCatalogue(RecommendingGames());
        AppTest::StartProgramQuickly();
    }
    static void TearDownTestSuite() { AppTest::StopProgram(); }
    void TearDown() override { WindowRuntime::SetControlVisible(VerdictLabel, false); }
};

// Each line keeps its sentence and colour, then the marked sentence where the
// component meets its minimum but not the recommendation, then the figures in
// the longest form that fits; whatever the line leaves out rests in its
// tooltip.
void ExpectLine(Control label, const std::string& sentence, Component component) {
    const HardwareProfile& detected = Session().profile;
    const GameRequirements& required = Session().requirements;
    const std::string forms[] = {
        sentence + " " + FiguresText(component, detected, required),
        sentence + " " + ShortFiguresText(component, detected, required),
        sentence + " " + CompactFiguresText(component, detected, required),
        sentence + " " + DecidingFiguresText(component, detected, required),
        sentence,
    };
    const std::string shown = WindowRuntime::GetControlText(label);
    std::size_t form = 0;
    while (form + 1 < std::size(forms) && forms[form] != shown) {
        EXPECT_FALSE(WindowRuntime::TextFitsLabel(label, forms[form]))
            << "shown: " << shown << "\nfits: " << forms[form];
        ++form;
    }
    EXPECT_EQ(shown, forms[form]);
    EXPECT_TRUE(WindowRuntime::TextFitsLabel(label, shown)) << shown;
    const std::string longForm = sentence + " " + LongFiguresText(component, detected, required);
    EXPECT_EQ(WindowRuntime::GetControlTooltip(label),
              form == 0 && longForm == forms[0] ? "" : longForm)
        << shown;
}

TEST_F(VerdictRecommendationTest, LinesShowThreeFiguresAndMarkWhatFallsShortOfTheRecommendation) {
    WindowRuntime::SetControlVisible(VerdictLabel, true);
    Session().profile = Detected(4000, 4096, 4096, 15);
    AppTest::EvaluateRecord(1);
    EXPECT_EQ(FullLine(CpuResultLabel),
              "CPU检测通过！ 需要 1000 MHz · 推荐 4000 MHz · 本机 4000 MHz");
    EXPECT_EQ(FullLine(MemoryResultLabel),
              "内存检测通过！未达推荐 需要 2048 MB · 推荐 8192 MB · "
              "本机 4096 MB · 内存距推荐还差 4096 MB");
    EXPECT_EQ(FullLine(VideoResultLabel),
              "显卡检测通过！ 需要 512 MB · 推荐 2048 MB · 本机 4096 MB");
    EXPECT_EQ(FullLine(DiskResultLabel),
              "磁盘空间检测通过！未达推荐 需要 10 GB · 推荐 20 GB · "
              "本机 15 GB · 磁盘空间距推荐还差 5 GB");
    ExpectLine(CpuResultLabel, "CPU检测通过！", Component::Cpu);
    ExpectLine(MemoryResultLabel, "内存检测通过！未达推荐", Component::Memory);
    ExpectLine(VideoResultLabel, "显卡检测通过！", Component::Video);
    ExpectLine(DiskResultLabel, "磁盘空间检测通过！未达推荐", Component::Disk);
    for (const Line& line : kLines) EXPECT_EQ(WindowRuntime::GetLabelTextColor(line.label), kGreen);
    EXPECT_EQ(WindowRuntime::GetControlText(VerdictLabel),
              "恭喜您，您的配置可以流畅运行推荐齐全！");
    EXPECT_EQ(WindowRuntime::GetControlText(RecommendationLabel), "推荐配置：内存、磁盘空间未达到");
    EXPECT_EQ(WindowRuntime::GetLabelTextColor(RecommendationLabel), kOrange);
    EXPECT_TRUE(WindowRuntime::IsControlVisible(RecommendationLabel));

    // Below its minimum a line is red as always, with no mark; the figures
    // that decide it are the minimum's.
    Session().profile = Detected(999, 8192, 4096, 100);
    AppTest::EvaluateRecord(1);
    ExpectLine(CpuResultLabel, "CPU检测未通过！", Component::Cpu);
    EXPECT_EQ(WindowRuntime::GetLabelTextColor(CpuResultLabel), kRed);
    EXPECT_EQ(WindowRuntime::GetControlText(RecommendationLabel), "推荐配置：CPU未达到");

    Session().profile = Detected(64000, 32768, 16384, 500);
    AppTest::EvaluateRecord(1);
    for (const Line& line : kLines) ExpectLine(line.label, line.passed, line.component);
    EXPECT_EQ(WindowRuntime::GetControlText(RecommendationLabel), "推荐配置：全部达到");
    EXPECT_EQ(WindowRuntime::GetLabelTextColor(RecommendationLabel), kGreen);
}

// A game that recommends one value has three figures on that line only; a
// game that recommends nothing has no line below the verdict.
TEST_F(VerdictRecommendationTest, OnlyWhatIsRecommendedShowsAndOnlyOnTheVerdictPage) {
    WindowRuntime::SetControlVisible(VerdictLabel, true);
    Session().profile = Detected(4000, 4096, 4096, 15);
    AppTest::EvaluateRecord(2);
    EXPECT_EQ(FullLine(MemoryResultLabel), "内存检测通过！ 需要 2048 MB · 本机 4096 MB");
    EXPECT_EQ(FullLine(DiskResultLabel),
              "磁盘空间检测通过！未达推荐 需要 10 GB · 推荐 20 GB · "
              "本机 15 GB · 磁盘空间距推荐还差 5 GB");
    EXPECT_EQ(WindowRuntime::GetControlText(RecommendationLabel), "推荐配置：磁盘空间未达到");
    EXPECT_TRUE(WindowRuntime::IsControlVisible(RecommendationLabel));

    AppTest::EvaluateRecord(3);
    EXPECT_FALSE(WindowRuntime::IsControlVisible(RecommendationLabel));
    EXPECT_EQ(FullLine(DiskResultLabel), "磁盘空间检测通过！ 需要 10 GB · 本机 15 GB");

    // A choice in the list evaluates while the first page shows.
    WindowRuntime::SetControlVisible(VerdictLabel, false);
    AppTest::EvaluateRecord(1);
    EXPECT_FALSE(WindowRuntime::IsControlVisible(RecommendationLabel));
}

// The recommendation's line lies over the verdict label's foot: a long name
// then gives way so that the sentence ends above it.
TEST_F(VerdictRecommendationTest, TheVerdictSentenceEndsAboveTheRecommendationsLine) {
    WindowRuntime::SetControlVisible(VerdictLabel, true);
    Session().profile = Detected(4000, 4096, 4096, 15);
    AppTest::EvaluateRecord(4);
    RECT verdict{}, recommendation{};
    GetWindowRect(WindowRuntime::GetControlHandle(VerdictLabel), &verdict);
    GetWindowRect(WindowRuntime::GetControlHandle(RecommendationLabel), &recommendation);
    const int room = recommendation.top - verdict.top;
    ASSERT_GT(room, 0);
    ASSERT_LT(room, verdict.bottom - verdict.top);
    // Room for the sentence's two lines, and no more.
    EXPECT_TRUE(WindowRuntime::TextFitsLabelArea(VerdictLabel, "一\n二", room));
    EXPECT_FALSE(WindowRuntime::TextFitsLabelArea(VerdictLabel, "一\n二\n三", room));
    EXPECT_FALSE(WindowRuntime::TextFitsLabelArea(VerdictLabel, "一\n二", room / 2));
    const std::string shown = WindowRuntime::GetControlText(VerdictLabel);
    EXPECT_NE(shown.find("…"), std::string::npos) << shown;
    EXPECT_TRUE(WindowRuntime::TextFitsLabelArea(VerdictLabel, shown, room)) << shown;
    EXPECT_EQ(WindowRuntime::GetControlTooltip(VerdictLabel), Session().shown.sentence);
    EXPECT_TRUE(WindowRuntime::IsControlVisible(RecommendationLabel));
}

// The verdict page of a game that recommends nothing is, pixel for pixel,
// the same whether a game that recommends values was shown before it or not.
TEST_F(VerdictRecommendationTest, AGameWithoutRecommendedValuesShowsThePageAsAlways) {
    CheckSession& session = Session();
    session.GameChosen = session.ConfigDetected = true;
    session.profile = Detected(4000, 4096, 4096, 15);
    HWND main = WindowRuntime::GetControlHandle(MainWindow);
    const auto page = [&](int item) {
        WindowRuntime::ListSetCurrentItem(GameList, item);
        ShowStep3();
        WindowRuntime::Testing::PumpUntil([main] { return !WindowTest::OwesPaint(main); }, 2000);
        return WindowTest::SurfacePixels(main);
    };
    page(2);
    const std::vector<std::uint32_t> alone = page(2);
    page(0);
    EXPECT_TRUE(WindowRuntime::IsControlVisible(RecommendationLabel));
    const std::vector<std::uint32_t> after = page(2);
    EXPECT_FALSE(WindowRuntime::IsControlVisible(RecommendationLabel));
    ASSERT_FALSE(alone.empty());
    EXPECT_TRUE(alone == after) << "the page differs after a game that recommends values";
    ShowStep1();
}

// Ctrl+C with the control key really down, as the thread's key state tells.
void PressCtrlC(HWND window) {
    BYTE keys[256]{};
    GetKeyboardState(keys);
    const BYTE control = keys[VK_CONTROL];
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    WindowTest::PressKey(window, 'C');
    keys[VK_CONTROL] = control;
    SetKeyboardState(keys);
}

void PutOnClipboard(const std::string& text) {
    ASSERT_TRUE(WindowRuntime::CopyTextToClipboard(MainWindow, text));
}

std::string ClipboardText() {
    return win::Utf16ToUtf8(WindowRuntime::ReadClipboardText());
}

class VerdictReportTest : public VerdictWindowTest {
  protected:
    void SetUp() override {
        Session().profile = Detected(9600, 1023, 4096, 37);
        AppTest::EvaluateRecord(1);
        WindowRuntime::SetControlVisible(VerdictLabel, true);
        PutOnClipboard("before");
    }
    void TearDown() override {
        WindowRuntime::Testing::SetMenuHook(nullptr);
        WindowRuntime::SetControlVisible(VerdictLabel, false);
    }
    static HWND Main() { return WindowRuntime::GetControlHandle(MainWindow); }
    static void ExpectTheReport(const std::string& report) {
        EXPECT_NE(report.find("游戏: Warcraft III\r\n"), std::string::npos) << report;
        EXPECT_NE(report.find("内存: 需要 1024 MB · 本机 1023 MB  未通过 · 内存还差 1 MB\r\n"),
                  std::string::npos)
            << report;
        EXPECT_NE(report.find("结论: 对不起，您的配置可能无法流畅运行Warcraft III！\r\n"),
                  std::string::npos)
            << report;
    }
};

TEST_F(VerdictReportTest, CtrlCPutsTheReportOnTheClipboardAsUnicodeText) {
    PressCtrlC(Main());
    ExpectTheReport(ClipboardText());
    // Any program reads it without knowing this code page.
    EXPECT_NE(WindowRuntime::ReadClipboardText().find(L"内存: 需要 1024 MB"), std::wstring::npos);
    EXPECT_NE(WindowRuntime::ReadClipboardText().find(L"对不起，您的配置可能无法流畅运行"),
              std::wstring::npos);
}

TEST_F(VerdictReportTest, CIsOnlyCopyWithTheControlKeyAndOnlyOnTheVerdictPage) {
    WindowTest::PressKey(Main(), 'C');
    EXPECT_EQ(ClipboardText(), "before") << "C alone";
    WindowRuntime::SetControlVisible(VerdictLabel, false);
    PressCtrlC(Main());
    EXPECT_EQ(ClipboardText(), "before") << "another page";
}

TEST_F(VerdictReportTest, TheRightClickMenusEntryCopiesTheReport) {
    std::vector<std::string> offered;
    WindowRuntime::Testing::SetMenuHook([&offered](const std::vector<std::string>& entries) {
        offered = entries;
        return 0;
    });
    SendMessageW(Main(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Main()), MAKELPARAM(300, 200));
    EXPECT_EQ(offered, std::vector<std::string>{"复制检测报告"});
    ExpectTheReport(ClipboardText());
}

TEST_F(VerdictReportTest, NoMenuAwayFromTheVerdictPageAndNothingCopiedWhenNoneIsChosen) {
    int menus = 0;
    WindowRuntime::Testing::SetMenuHook([&menus](const std::vector<std::string>&) {
        ++menus;
        return -1;
    });
    SendMessageW(Main(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Main()), MAKELPARAM(300, 200));
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(ClipboardText(), "before") << "the menu closed without a choice";
    WindowRuntime::SetControlVisible(VerdictLabel, false);
    SendMessageW(Main(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Main()), MAKELPARAM(300, 200));
    EXPECT_EQ(menus, 1);
}

// The keyboard's menu (Shift+F10, the menu key) comes as (-1, -1): it opens
// over the focused control, or the window's middle, wherever the pointer is;
// a right click's menu opens where the click was.
TEST_F(VerdictReportTest, TheMenuOpensWhereThePlayerAskedForIt) {
    WindowRuntime::Testing::SetMenuHook([](const std::vector<std::string>&) { return -1; });
    const auto middleOf = [](HWND hwnd) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    const HWND step3 = WindowRuntime::GetControlHandle(Step3Button);
    RECT window{};
    GetWindowRect(Main(), &window);
    const struct {
        const char* how;
        HWND focus;
        LPARAM at;
        POINT expected;
    } cases[] = {
        {"the keyboard, 第三步 focused", step3, -1, middleOf(step3)},
        {"the keyboard, no control focused", Main(), -1, middleOf(Main())},
        {"a right click", step3, MAKELPARAM(window.left + 30, window.top + 40),
         POINT{window.left + 30, window.top + 40}},
    };
    for (const auto& c : cases) {
        // The pointer far from the window: the keyboard's menu must not go there.
        SetCursorPos(window.right + 200 < GetSystemMetrics(SM_CXSCREEN) ? window.right + 200 : 0,
                     0);
        SetFocus(c.focus);
        SendMessageW(Main(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(c.focus), c.at);
        const WindowRuntime::Testing::ScreenPoint at = WindowRuntime::Testing::LastMenuPlace();
        EXPECT_EQ(at.x, c.expected.x) << c.how;
        EXPECT_EQ(at.y, c.expected.y) << c.how;
    }
}

// Another program holding the clipboard open: a thread of its own opens it
// and keeps it until its time is up or it is let go.
class ClipboardHolder {
  public:
    explicit ClipboardHolder(DWORD milliseconds)
        : opened_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          release_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          milliseconds_(milliseconds),
          thread_(CreateThread(nullptr, 0, Hold, this, 0, nullptr)) {
        WaitForSingleObject(opened_, 5000);
    }
    ~ClipboardHolder() {
        SetEvent(release_);
        WaitForSingleObject(thread_, 5000);
        for (HANDLE h : {thread_, release_, opened_}) CloseHandle(h);
    }
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;
    bool Holds() const { return held_; }

  private:
    static DWORD WINAPI Hold(void* self) {
        auto& holder = *static_cast<ClipboardHolder*>(self);
        holder.held_ = OpenClipboard(nullptr) != 0;
        SetEvent(holder.opened_);
        WaitForSingleObject(holder.release_, holder.milliseconds_);
        if (holder.held_) CloseClipboard();
        return 0;
    }
    HANDLE opened_, release_;
    DWORD milliseconds_;
    bool held_ = false;
    HANDLE thread_;
};

// A copy waits out a short hold on the clipboard; a hold that outlasts its
// tries leaves the clipboard as it was and says so, by either way of copying.
TEST_F(VerdictReportTest, ACopyWaitsOutABriefHoldOnTheClipboardAndSaysWhenItCannot) {
    const auto pressCtrlC = [] { PressCtrlC(Main()); };
    const auto chooseMenuEntry = [] {
        WindowRuntime::Testing::SetMenuHook([](const std::vector<std::string>&) { return 0; });
        SendMessageW(Main(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Main()),
                     MAKELPARAM(300, 200));
    };
    const DWORD kUntilLetGo = INFINITE;
    const struct {
        const char* what;
        std::function<void()> copy;
        DWORD held;
        bool copied;
    } cases[] = {
        {"Ctrl+C, held 0.3 s", pressCtrlC, 300, true},
        {"menu, held 0.3 s", chooseMenuEntry, 300, true},
        {"Ctrl+C, held throughout", pressCtrlC, kUntilLetGo, false},
        {"menu, held throughout", chooseMenuEntry, kUntilLetGo, false},
    };
    for (const auto& c : cases) {
        PutOnClipboard("before");
        WindowTest::Messages().clear();
        {
            const ClipboardHolder holder(c.held);
            ASSERT_TRUE(holder.Holds()) << c.what;
            c.copy();
        }
        if (c.copied) {
            ExpectTheReport(ClipboardText());
            EXPECT_TRUE(WindowTest::Messages().empty()) << c.what;
        } else {
            EXPECT_EQ(ClipboardText(), "before") << c.what;
            ASSERT_EQ(WindowTest::Messages().size(), 1u) << c.what;
            EXPECT_EQ(WindowTest::Messages()[0].text,
                      "复制失败：剪贴板正被其他程序占用，请稍后再试。");
            EXPECT_EQ(WindowTest::Messages()[0].caption, "错误");
            EXPECT_EQ(WindowTest::Messages()[0].flags, 16);
        }
    }
}

// The game list refuses such a record when it is filled, so the catalogue is
// swapped under the evaluation here.
TEST(VerdictWindowDeathTest, ANameThatIsNotTextEndsTheProgram) {
    const std::vector<CatalogueRecord> records = {
        {{StoredTextField("Doom"), StoredTextField("射击"), Int32Field(1), Int32Field(1),
          Int32Field(1), Int32Field(1)}},
        {{Int32Field(7), StoredTextField("射击"), Int32Field(1), Int32Field(1), Int32Field(1),
          Int32Field(1)}},
    };
    EXPECT_EXIT(
        {
            CheckSession& session = Session();
            session.catalogue.OpenDatabaseFromBytes(EncodeCatalogue(records).value());
            session.catalogue.GoToRecord(2);
            const ReadResult<GameRequirements> read = LoadRequirements(session.catalogue);
            if (read.Ok()) {
                session.requirements = read.Value();
                EvaluateRequirements(session);
            }
            std::fprintf(stderr, "the program went on\n");
            std::_Exit(99);
        },
        testing::ExitedWithCode(kFatalTypeMismatch),
        ContainsBytes("MessageBox[错误|16]: 数据或数组类型不匹配（记录 2，字段 1）"));
}

// Step three evaluates the list's game: a record swapped under the list for
// one that holds text where a requirement belongs ends the program with the
// catalogue's words and code.
TEST(VerdictWindowDeathTest, ARequirementThatIsNotANumberEndsTheProgramAtTheListsGame) {
    const std::vector<CatalogueRecord> records = {
        {{StoredTextField("Doom"), StoredTextField("射击"), Int32Field(1), StoredTextField("高"),
          Int32Field(1), Int32Field(1)}},
    };
    EXPECT_EXIT(
        {
            AppTest::PlaceCatalogue(ThreeGames());
            AppTest::StartProgramQuickly();
            Session().catalogue.OpenDatabaseFromBytes(EncodeCatalogue(records).value());
            EvaluateSelectedGame();
            std::fprintf(stderr, "the program went on\n");
            std::_Exit(99);
        },
        testing::ExitedWithCode(kFatalNumberExpected),
        ContainsBytes("MessageBox[错误|16]: 未得到所需要的数值型数据（记录 1，字段 4）"));
}

}  // namespace
