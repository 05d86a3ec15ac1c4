// Start-up, the three pages, refusals and the small controls of the main
// window, driven in-process with real clicks and keys.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "app/check_session.h"
#include "app/main_window.h"
#include "app/scan_window.h"
#include "app/splash_window.h"
#include "app/tests/app_fixture.h"
#include "assets/images.h"
#include "catalogue/catalogue_writer.h"
#include "catalogue/stored_text.h"
#include "probe/testing.h"
#include "runtime/testing.h"
#include "runtime/tests/exit_report.h"
#include "runtime/tests/window_test_support.h"
#include "runtime/window_runtime.h"
#include "skin/kept_surface.h"
#include "skin/png_window.h"
#include "win/window_text.h"

using namespace WindowRuntime;
using namespace Catalogue;

namespace {

std::string TwoGames() {
    std::vector<CatalogueRecord> records = {
        {{StoredTextField("英雄联盟"), StoredTextField("竞技"), Int32Field(2000), Int32Field(2048),
          Int32Field(256), Int32Field(8)}},
        {{StoredTextField("模拟人生 4"), StoredTextField("模拟"), Int32Field(1800),
          Int32Field(1024), Int32Field(128), Int32Field(15)}},
    };
    return *EncodeCatalogue(records);
}

enum class Shown { Step1, Step2, Step3 };

const Control kStep1Controls[] = {SearchBox, SearchButton, GameList, DriveBox};
const Control kStep2Controls[] = {VideoInfoLabel,  SoundInfoLabel, OsInfoLabel,
                                  MemoryInfoLabel, DiskInfoLabel,  CpuInfoLabel};
const Control kStep3Controls[] = {VerdictLabel,     CpuResultLabel,  MemoryResultLabel,
                                  VideoResultLabel, DiskResultLabel, VerdictPicture};
const Control kAlwaysShown[] = {CloseButton, MinimizeButton, Step1Button, Step2Button,
                                Step3Button, HomePageLink,   NoticeLabel, VersionLabel};

// The page is what the background and every control's visibility say.
void ExpectPage(Shown page) {
    const ImageBytes* backgrounds[] = {&Step1Background, &Step2Background, &Step3Background};
    EXPECT_EQ(GetFormBackground(MainWindow), backgrounds[static_cast<int>(page)]);
    for (Control c : kStep1Controls) EXPECT_EQ(IsControlVisible(c), page == Shown::Step1) << c.role;
    for (Control c : kStep2Controls) EXPECT_EQ(IsControlVisible(c), page == Shown::Step2) << c.role;
    for (Control c : kStep3Controls) EXPECT_EQ(IsControlVisible(c), page == Shown::Step3) << c.role;
    for (Control c : kAlwaysShown) EXPECT_TRUE(IsControlVisible(c)) << c.role;
}

void Click(Control button) {
    WindowTest::Click(GetControlHandle(button));
}

// Each test starts the program anew, with a check session of its own.
class PagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The pages and the scanning window's time are under test here, not
        // the detection: without WMI it takes milliseconds, so the window's
        // three seconds are what the tests see however loaded the machine
        // (a real detection under load outlasts them and closes the window
        // as it ends).
        Probe::Testing::SetLocatorFactory([]() -> IDispatch* { return nullptr; });
        AppTest::PlaceCatalogue(TwoGames());
        AppTest::StartProgramQuickly();
        WindowTest::Messages().clear();
    }
    void TearDown() override {
        AppTest::StopProgram();
        Probe::Testing::SetLocatorFactory(nullptr);
    }
};

TEST_F(PagesTest, StartsVisibleOnStepOneWithTheProductTitle) {
    HWND main = GetControlHandle(MainWindow);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_FALSE(IsFormLoaded(SplashWindow));
    RECT rect;
    GetWindowRect(main, &rect);
    EXPECT_EQ(rect.right - rect.left, 620);
    EXPECT_EQ(rect.bottom - rect.top, 455);
    EXPECT_EQ(win::WindowText(main), "Vantrel游戏硬件配置检测器 V1.0");
    EXPECT_TRUE(GetWindowLongW(main, GWL_EXSTYLE) & WS_EX_APPWINDOW);  // shown in the taskbar
    ExpectPage(Shown::Step1);
    EXPECT_EQ(GetControlText(VerdictLabel), "检测报告");
    EXPECT_EQ(GetControlText(VersionLabel), "V1.1");
}

TEST_F(PagesTest, StepTwoIsRefusedUntilAGameIsChosen) {
    Click(Step2Button);
    ASSERT_EQ(WindowTest::Messages().size(), 1u);
    EXPECT_EQ(WindowTest::Messages()[0].text, "请您先选择游戏！");
    EXPECT_EQ(WindowTest::Messages()[0].caption, "错误");
    EXPECT_EQ(WindowTest::Messages()[0].flags, 16);
    EXPECT_FALSE(Session().ConfigDetected);
    EXPECT_FALSE(IsFormLoaded(ScanWindow));
    ExpectPage(Shown::Step1);
}

TEST_F(PagesTest, StepThreeIsRefusedUntilStepTwoHasRun) {
    Click(Step3Button);
    ASSERT_EQ(WindowTest::Messages().size(), 1u);
    EXPECT_EQ(WindowTest::Messages()[0].text, "请您先检测配置！");
    EXPECT_EQ(WindowTest::Messages()[0].caption, "错误");
    EXPECT_EQ(WindowTest::Messages()[0].flags, 16);
    ExpectPage(Shown::Step1);
    // A chosen game alone does not open step three either.
    Click(SearchButton);
    Click(Step3Button);
    EXPECT_EQ(WindowTest::Messages().size(), 2u);
    ExpectPage(Shown::Step1);
}

TEST_F(PagesTest, StepsSwitchPagesOnceAllowedAndStayAllowed) {
    Click(SearchButton);  // an empty search still counts as a choice
    EXPECT_TRUE(Session().GameChosen);
    Click(Step2Button);
    EXPECT_TRUE(WindowTest::Messages().empty());
    EXPECT_TRUE(Session().ConfigDetected);
    ExpectPage(Shown::Step2);
    EXPECT_TRUE(IsFormLoaded(ScanWindow));
    AppTest::EndScanWindow();

    Click(Step3Button);
    ExpectPage(Shown::Step3);
    Click(Step1Button);
    ExpectPage(Shown::Step1);
    // Nothing new chosen: both later steps still open.
    Click(Step3Button);
    ExpectPage(Shown::Step3);
    Click(Step2Button);
    ExpectPage(Shown::Step2);
    AppTest::EndScanWindow();
    Click(Step2Button);  // the same page again runs the step again
    EXPECT_TRUE(IsFormLoaded(ScanWindow));
    ExpectPage(Shown::Step2);
    AppTest::EndScanWindow();
    EXPECT_TRUE(WindowTest::Messages().empty());
}

TEST_F(PagesTest, StepThreeWithNothingSelectedEvaluatesTheFirstGame) {
    Click(SearchButton);  // empty search: a choice, but no item selected
    Click(Step2Button);
    AppTest::EndScanWindow();
    Click(Step3Button);
    ASSERT_EQ(ListGetCurrentItem(GameList), -1);
    const std::string sentence = GetControlText(VerdictLabel);
    EXPECT_NE(sentence.find("英雄联盟！"), std::string::npos) << sentence;
}

TEST_F(PagesTest, ScanningWindowShowsForThreeSecondsThenClosesItself) {
    Click(SearchButton);
    const DWORD start = GetTickCount();
    Click(Step2Button);
    HWND scan = GetControlHandle(ScanWindow);
    ASSERT_NE(scan, nullptr);
    EXPECT_TRUE(IsWindowVisible(scan));
    RECT rect;
    GetWindowRect(scan, &rect);
    EXPECT_EQ(rect.right - rect.left, 295);
    EXPECT_EQ(rect.bottom - rect.top, 70);
    EXPECT_TRUE(GetWindowLongW(scan, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);  // not in the taskbar
    EXPECT_EQ(GetControlText(ScanLabel),
              "正在检测您的硬件，请稍候...\r\nScanning your hardware, please wait...");
    // Each of the two lines whole on its line, none wrapped out of the label.
    for (const char* line :
         {"正在检测您的硬件，请稍候...", "Scanning your hardware, please wait..."})
        EXPECT_TRUE(TextFitsLabel(ScanLabel, line)) << line;
    ASSERT_TRUE(Testing::PumpUntil([] { return !IsFormLoaded(ScanWindow); }, 6000));
    EXPECT_GE(GetTickCount() - start, 2900u);
}

// While the scanning window shows, the step buttons do nothing: step two
// would restart the detection and keep the window up, step three would put a
// verdict under its "请稍候". Once it has closed, every press counts.
TEST_F(PagesTest, StepsPressedWhileTheScanningWindowShowsAreIgnoredAndCountOnceItCloses) {
    Click(SearchButton);
    const DWORD start = GetTickCount();
    Click(Step2Button);
    ASSERT_TRUE(IsFormLoaded(ScanWindow));
    Testing::PumpFor(1500);
    ASSERT_TRUE(IsFormLoaded(ScanWindow));
    for (Control step : {Step3Button, Step2Button, Step1Button}) {
        Click(step);
        ExpectPage(Shown::Step2);
    }
    EXPECT_TRUE(WindowTest::Messages().empty());
    ASSERT_TRUE(Testing::PumpUntil([] { return !IsFormLoaded(ScanWindow); }, 6000));
    // Closed on the first run's three seconds: the second press did not
    // start the window's time again.
    EXPECT_LT(GetTickCount() - start, 4300u);
    Click(Step3Button);
    ExpectPage(Shown::Step3);
    EXPECT_NE(GetControlText(VerdictLabel), "检测报告");
}

// Whether `upper` lies above `lower` in the stacking order.
bool IsAbove(HWND upper, HWND lower) {
    for (HWND w = GetWindow(lower, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
        if (w == upper) return true;
    return false;
}

// The scanning window belongs to the main window: a click on the main
// window, which activates it and brings it forward, leaves the scanning
// window in front of it, and the scanning window goes and comes back as the
// main window is minimised and restored.
TEST_F(PagesTest, ScanningWindowStaysInFrontOfTheMainWindowAndFollowsIt) {
    Click(SearchButton);
    Click(Step2Button);
    const HWND main = GetControlHandle(MainWindow);
    const HWND scan = GetControlHandle(ScanWindow);
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(GetWindow(scan, GW_OWNER), main);
    EXPECT_FALSE(GetWindowLongW(scan, GWL_EXSTYLE) & WS_EX_TOPMOST)
        << "in front of the main window only";

    SetActiveWindow(main);
    SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Testing::PumpFor(300);
    EXPECT_TRUE(IsAbove(scan, main)) << "the main window covers the scanning window";

    Click(MinimizeButton);
    Testing::PumpFor(50);
    ASSERT_TRUE(IsIconic(main));
    EXPECT_FALSE(IsWindowVisible(scan)) << "alone on the desktop";
    SendMessageW(main, WM_SYSCOMMAND, SC_RESTORE, 0);  // as the taskbar button does
    Testing::PumpFor(50);
    ASSERT_FALSE(IsIconic(main));
    EXPECT_TRUE(IsWindowVisible(scan));
    EXPECT_TRUE(IsAbove(scan, main));
    ASSERT_TRUE(IsFormLoaded(ScanWindow)) << "the checks above outlasted the scanning window";
}

TEST_F(PagesTest, MinimiseAndRestoreKeepThePage) {
    Click(SearchButton);
    Click(Step2Button);
    Click(MinimizeButton);
    HWND main = GetControlHandle(MainWindow);
    EXPECT_TRUE(IsIconic(main));
    ShowWindow(main, SW_RESTORE);  // as the taskbar button does
    EXPECT_FALSE(IsIconic(main));
    ExpectPage(Shown::Step2);
}

TEST_F(PagesTest, HomePageLinkOpensTheBrowserOnRelease) {
    std::vector<std::string> opened;
    Testing::SetBrowserHook([&opened](const std::string& address) { opened.push_back(address); });
    HWND link = GetControlHandle(HomePageLink);
    SendMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(opened.empty());  // pressing alone opens nothing
    SendMessageW(link, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Testing::SetBrowserHook(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
}

TEST_F(PagesTest, CloseButtonEndsTheProgramWithCodeZero) {
    EXPECT_EXIT(Click(CloseButton), ::testing::ExitedWithCode(0), "");
}

TEST_F(PagesTest, EscapeEndsTheProgramWithCodeZero) {
    HWND list = GetControlHandle(GameList);
    SetFocus(list);
    EXPECT_EXIT(WindowTest::PressKey(list, VK_ESCAPE), ::testing::ExitedWithCode(0), "");
}

// An empty catalogue opens, but offers no game: the search chooses nothing,
// so step two is refused and step three after it, instead of four red lines
// and no verdict.
TEST(EmptyCatalogue, NoGameIsChosenSoStepsTwoAndThreeAreRefused) {
    AppTest::PlaceCatalogue(*EncodeCatalogue(std::vector<CatalogueRecord>{}));
    AppTest::StartProgramQuickly();
    WindowTest::Messages().clear();
    EXPECT_EQ(ListGetItemCount(GameList), 0);
    Click(SearchButton);
    Click(Step2Button);
    Click(Step3Button);
    ExpectPage(Shown::Step1);
    ASSERT_EQ(WindowTest::Messages().size(), 2u);
    EXPECT_EQ(WindowTest::Messages()[0].text, "请您先选择游戏！");
    EXPECT_EQ(WindowTest::Messages()[1].text, "请您先检测配置！");
    EXPECT_FALSE(IsFormLoaded(ScanWindow));
    AppTest::StopProgram();
}

// --- The splash ---------------------------------------------------------------

class SplashTest : public ::testing::Test {
  protected:
    void TearDown() override { AppTest::StopProgram(); }
};

TEST_F(SplashTest, MainWindowAppearsAboutThreeSecondsAfterStart) {
    AppTest::PlaceCatalogue(TwoGames());
    const DWORD start = GetTickCount();
    AppTest::StartProgram();
    const DWORD elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed, 2900u);
    EXPECT_LT(elapsed, 10000u);  // a first tick late under load, not a hang
    EXPECT_TRUE(IsWindowVisible(GetControlHandle(MainWindow)));
}

// The splash as its layered window composes it: how much of the loading
// bar's track is lit, the strongest alpha on the picture's outermost pixels,
// and the pixels at which the surface the splash keeps, repainted a bar's
// step at a time, differs from that. Read from inside the splash's modal loop.
struct SplashReading {
    int litPercent = -1;
    int edgeAlpha = -1;
    int keptDiffering = -1;
};
SplashReading gEarly, gLater;

SplashReading ReadSplash() {
    SplashReading reading;
    HWND splash = GetControlHandle(SplashWindow);
    const skin::LayeredSurface surface =
        skin::PngWindow::ComposeSurface(splash, skin::PngWindow::ComposeMode::ReturnSurface);
    const skin::PixelRows rows = surface.Pixels();
    if (!rows.pixels || rows.width != 500 || rows.height != 517) return reading;
    GdiFlush();
    auto at = [&](int x, int y) { return rows.pixels[y * rows.stride + x]; };
    // The track's inside runs from 97 to 402 on row 430; lit is the bar's blue.
    constexpr int kTrackLeft = 97, kTrackWidth = 306, kTrackRow = 430;
    int lit = 0;
    for (int x = kTrackLeft; x < kTrackLeft + kTrackWidth; ++x)
        if ((at(x, kTrackRow) & 0xFF) >= 0xC0) ++lit;
    reading.litPercent = 100 * lit / kTrackWidth;
    std::uint32_t alpha = 0;
    for (int x = 0; x < rows.width; ++x)
        alpha = std::max({alpha, at(x, 0) >> 24, at(x, rows.height - 1) >> 24});
    for (int y = 0; y < rows.height; ++y)
        alpha = std::max({alpha, at(0, y) >> 24, at(rows.width - 1, y) >> 24});
    reading.edgeAlpha = static_cast<int>(alpha);
    if (const skin::KeptSurface* kept = skin::FindKeptSurface(splash)) {
        const skin::PixelRows keptRows = kept->Surface().Pixels();
        if (keptRows.width != rows.width || keptRows.height != rows.height) return reading;
        reading.keptDiffering = 0;
        for (int y = 0; y < rows.height; ++y)
            for (int x = 0; x < rows.width; ++x)
                reading.keptDiffering += keptRows.pixels[y * keptRows.stride + x] != at(x, y);
    }
    return reading;
}

void CALLBACK ReadSplashEarly(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    gEarly = ReadSplash();
}
void CALLBACK ReadSplashLater(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    gLater = ReadSplash();
}

// The bar fills with the splash's three seconds, each step repainting only
// the bar's part of what the splash shows, yet showing what a composition of
// the whole would; the picture fades to nothing at its edges, where a layered
// window would show a straight cut.
TEST_F(SplashTest, TheLoadingBarFillsStepByStepAndThePictureFadesOutAtItsEdges) {
    AppTest::PlaceCatalogue(TwoGames());
    gEarly = gLater = SplashReading{};
    SetTimer(nullptr, 0, 400, ReadSplashEarly);
    SetTimer(nullptr, 0, 2000, ReadSplashLater);
    AppTest::StartProgram();
    ASSERT_GE(gEarly.litPercent, 0) << "the splash was not read";
    ASSERT_GE(gLater.litPercent, 0) << "the splash was not read";
    // The timers run once the splash's loop does, so the early reading comes
    // at most 0.4 s into the splash and the later one 1.6 s after it.
    EXPECT_LT(gEarly.litPercent, 30);
    EXPECT_GE(gLater.litPercent, gEarly.litPercent + 25);
    EXPECT_EQ(gEarly.edgeAlpha, 0);
    EXPECT_EQ(gEarly.keptDiffering, 0);
    EXPECT_EQ(gLater.keptDiffering, 0);
}

// A directory named like the catalogue is there but cannot be read: reported
// at start like any unreadable catalogue, and the program ends.
TEST(SplashDeathTest, ADirectoryNamedLikeTheCatalogueIsReportedAsUnreadable) {
    AppTest::PlaceCatalogue("", false);
    const std::string path = GetRunDirectory() + "\\database.dat";
    // The death test's child runs this again and finds the directory there.
    ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    EXPECT_EXIT(
        {
            AppTest::StartProgramQuickly();
            std::fprintf(stderr, "the program went on\n");
            std::_Exit(99);
        },
        testing::ExitedWithCode(0),
        ContainsBytes("MessageBox[错误|16]: 无法读取游戏数据库 database.dat：文件无法打开、已损坏，"
                      "或不是本程序的游戏数据库。\n详细信息：文件：文件无法打开"));
    RemoveDirectoryA(path.c_str());
}

// Escape on the splash runs the catalogue check at once instead of leaving
// the hidden main window behind. The splash's own timer is stopped first, so
// only Escape can have revealed the main window.
bool gFallbackTimerRan;

void CALLBACK RestartSplashTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    gFallbackTimerRan = true;  // Escape did nothing: let the splash finish so the test ends
    SetTimerPeriod(SplashTimer, 1);
}

void CALLBACK StopSplashTimerThenPressEscape(HWND, UINT, UINT_PTR id, DWORD) {
    HWND splash = GetControlHandle(SplashWindow);
    if (!splash) return;
    KillTimer(nullptr, id);
    SetTimerPeriod(SplashTimer, 0);
    WindowTest::PressKey(splash, VK_ESCAPE);
    SetTimer(nullptr, 0, 10000, RestartSplashTimer);
}

TEST_F(SplashTest, EscapeSkipsTheWaitAndStillChecksTheCatalogue) {
    AppTest::PlaceCatalogue(TwoGames());
    gFallbackTimerRan = false;
    SetTimer(nullptr, 0, 20, StopSplashTimerThenPressEscape);
    AppTest::StartProgram();
    EXPECT_FALSE(gFallbackTimerRan);
    EXPECT_FALSE(IsFormLoaded(SplashWindow));
    EXPECT_TRUE(IsWindowVisible(GetControlHandle(MainWindow)));
}

// Reaches into the splash's modal loop: Alt+F4 on it, as the keyboard sends it.
void CALLBACK PressAltF4OnSplash(HWND, UINT, UINT_PTR id, DWORD) {
    HWND splash = GetControlHandle(SplashWindow);
    if (!splash) return;
    KillTimer(nullptr, id);
    PostMessageW(splash, WM_SYSKEYDOWN, VK_F4, static_cast<LPARAM>(1 | (KF_ALTDOWN << 16)));
}

// Alt+F4 on the splash means to quit: the program ends with code 0 and the
// main window never shows; Escape keeps skipping the wait (above).
TEST_F(SplashTest, AltF4OnTheSplashEndsTheProgramWithoutTheMainWindow) {
    AppTest::PlaceCatalogue(TwoGames());
    EXPECT_EXIT(
        {
            SetTimer(nullptr, 0, 20, PressAltF4OnSplash);
            AppTest::StartProgram();
            // The splash closed some other way and the program ran on.
            std::exit(IsWindowVisible(GetControlHandle(MainWindow)) ? 3 : 4);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(SplashTest, MissingCatalogueIsReportedAndEndsTheProgramBeforeTheMainWindowShows) {
    AppTest::PlaceCatalogue("", false);
    Testing::SetMessageHook([](const std::string& text, int flags, const std::string& caption) {
        const bool mainShown = IsWindowVisible(GetControlHandle(MainWindow));
        if (text == "未找到游戏数据库！" && caption == "错误" && flags == 16 && !mainShown)
            std::fputs("missing catalogue reported, main window hidden\n", stderr);
        return IDOK;
    });
    EXPECT_EXIT(AppTest::StartProgram(), ::testing::ExitedWithCode(0),
                "missing catalogue reported, main window hidden");
    WindowTest::RecordMessages();
}

// --- The main window made ready behind the splash ----------------------------

// What the main window was like in the middle of the splash, read from inside
// its modal loop once the work behind it has had its moment.
struct BehindTheSplash {
    bool read = false;
    bool splashShown = false;
    bool mainShown = true;
    bool pagePrepared = false;
    int listedGames = -1;
};
BehindTheSplash gBehind;

void CALLBACK ReadBehindTheSplash(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    gBehind.read = true;
    gBehind.splashShown = IsWindowVisible(GetControlHandle(SplashWindow));
    gBehind.mainShown = IsWindowVisible(GetControlHandle(MainWindow));
    gBehind.pagePrepared = HasPreparedPage(MainWindow);
    gBehind.listedGames = ListGetItemCount(GameList);
}

// The splash's three seconds are spent making the main window ready: its list
// filled and its first page composed, while it stays hidden until the check.
// Shown, it owes no paint at all.
TEST_F(SplashTest, TheMainWindowIsMadeReadyHiddenWhileTheSplashStands) {
    AppTest::PlaceCatalogue(TwoGames());
    gBehind = BehindTheSplash{};
    SetTimer(nullptr, 0, 1500, ReadBehindTheSplash);
    AppTest::StartProgram();
    ASSERT_TRUE(gBehind.read) << "the splash was not read";
    EXPECT_TRUE(gBehind.splashShown);
    EXPECT_FALSE(gBehind.mainShown);
    EXPECT_TRUE(gBehind.pagePrepared);
    EXPECT_EQ(gBehind.listedGames, 2);
    HWND main = GetControlHandle(MainWindow);
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_FALSE(HasPreparedPage(MainWindow)) << "the page is kept after its showing";
    EXPECT_FALSE(WindowTest::OwesPaint(main)) << "the main window still waits for a paint";
}

// The first page as it reaches the screen, copied from the page composed
// behind the splash, is what the window paints of itself pixel for pixel.
TEST_F(SplashTest, TheFirstPageShowsAsTheWindowPaintsIt) {
    AppTest::PlaceCatalogue(TwoGames());
    AppTest::StartProgramQuickly();
    HWND main = GetControlHandle(MainWindow);
    ASSERT_TRUE(IsWindowVisible(main));
    const std::vector<std::uint32_t> shown = WindowTest::SurfacePixels(main);
    RedrawWindow(main, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const std::vector<std::uint32_t> painted = WindowTest::SurfacePixels(main);
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(shown.size(), painted.size());
    const auto differing = std::inner_product(shown.begin(), shown.end(), painted.begin(), 0,
                                              std::plus<>(), std::not_equal_to<>());
    EXPECT_EQ(differing, 0);
}

// A catalogue that cannot be read ends the program at the check as before:
// the main window behind the splash was neither shown nor made ready.
TEST_F(SplashTest, AnUnreadableCatalogueLeavesTheMainWindowHiddenAndUnprepared) {
    AppTest::PlaceCatalogue("this is not a catalogue at all");
    Testing::SetMessageHook([](const std::string& text, int flags, const std::string&) {
        const bool mainShown = IsWindowVisible(GetControlHandle(MainWindow));
        if (flags == 16 && text.find("database.dat") != std::string::npos && !mainShown &&
            !HasPreparedPage(MainWindow) && ListGetItemCount(GameList) == 0)
            std::fputs("unreadable catalogue reported, main window hidden and empty\n", stderr);
        return IDOK;
    });
    EXPECT_EXIT(AppTest::StartProgram(), ::testing::ExitedWithCode(0),
                "unreadable catalogue reported, main window hidden and empty");
    WindowTest::RecordMessages();
}

}  // namespace
