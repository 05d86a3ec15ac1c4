// Step two shows the scanning window and then detects; the window must keep
// painting while a slow detection runs, and stay until it has ended.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

#include "app/check_session.h"
#include "app/main_window_controls.h"
#include "app/scan_window.h"
#include "app/tests/detection_fixture.h"
#include "assets/images.h"
#include "runtime/testing.h"
#include "runtime/tests/window_test_support.h"
#include "runtime/window_runtime.h"

namespace {

constexpr DWORD kValueReadMilliseconds = 200;

TEST_F(DetectionTest, ScanningWindowPaintsDuringASlowDetectionAndStaysUntilItHasEnded) {
    const DWORD start = GetTickCount();
    bool scanSeen = false;
    bool invalidated = false;
    int repaintsDuringQuery = 0;
    int readsAfterThreeSeconds = 0;
    DWORD closedAfter = 0;
    FakeWmiOptions options;
    // Runs inside each query between its message-processing passes.
    options.onValueRead = [&] {
        if (HWND scan = WindowRuntime::GetControlHandle(ScanWindow)) {
            // Escape may not end it mid-detection either.
            if (!scanSeen) WindowTest::PressKey(scan, VK_ESCAPE);
            scanSeen = true;
            if (invalidated && !GetUpdateRect(scan, nullptr, FALSE)) ++repaintsDuringQuery;
            InvalidateRect(scan, nullptr, TRUE);
            invalidated = true;
            if (GetTickCount() - start > 3300) ++readsAfterThreeSeconds;
        } else if (scanSeen && closedAfter == 0) {
            closedAfter = GetTickCount() - start;
        }
        Sleep(kValueReadMilliseconds);
    };
    const Objects slowObject = {{{L"Name", Text(L"Slow CPU")},
                                 {L"Caption", Text(L"Slow OS")},
                                 {L"Description", Text(L"Slow card")},
                                 {L"AdapterRAM", UInt32(268435456)}}};
    FakeWmi wmi(world,
                {{kVideoQuery, slowObject}, {kProcessorQuery, slowObject}, {kOsQuery, slowObject}},
                options);
    UseFakeWmi(wmi);
    Session().GameChosen = true;

    WindowTest::Click(WindowRuntime::GetControlHandle(Step2Button));
    const DWORD detectionMilliseconds = GetTickCount() - start;

    ASSERT_GT(detectionMilliseconds, 3500u) << "the fake detection must outlast the timer";
    EXPECT_TRUE(scanSeen);
    EXPECT_GT(repaintsDuringQuery, 0);
    // Its timer came during the detection, and it stayed.
    EXPECT_GT(readsAfterThreeSeconds, 0);
    EXPECT_EQ(closedAfter, 0u) << "closed while the detection still ran";
    // It goes as soon as the detection has ended, and then the steps count.
    EXPECT_TRUE(WindowRuntime::Testing::PumpUntil(
        [] { return !WindowRuntime::IsFormLoaded(ScanWindow); }, 500));
    WindowTest::Click(WindowRuntime::GetControlHandle(Step3Button));
    EXPECT_TRUE(WindowRuntime::IsControlVisible(VerdictLabel));
    EXPECT_EQ(WindowRuntime::GetControlText(CpuInfoLabel), "Slow CPU");
    EXPECT_EQ(WindowRuntime::GetControlText(OsInfoLabel), "Slow OS");
}

// The detection dispatches messages while it works. Presses of the step
// buttons and an activation of the list that arrive then are ignored: no
// second detection starts inside the first, and step three does not evaluate
// a half-filled profile.
TEST_F(DetectionTest, StepsAndListActivationPressedDuringADetectionAreIgnored) {
    using namespace WindowRuntime;
    bool insideValueRead = false;
    bool nestedDetection = false;
    bool pressed = false;
    const ImageBytes* backgroundAfterPresses = nullptr;
    bool verdictShownDuringDetection = false;
    FakeWmiOptions options;
    options.onValueRead = [&] {
        if (insideValueRead) nestedDetection = true;
        insideValueRead = true;
        if (!pressed) {
            pressed = true;
            WindowTest::Click(GetControlHandle(Step3Button));
            WindowTest::Click(GetControlHandle(Step2Button));
            WindowTest::Click(GetControlHandle(Step1Button));
            ListSetCurrentItem(GameList, 0);
            WindowTest::PressKey(GetControlHandle(GameList), VK_RETURN);
            backgroundAfterPresses = GetFormBackground(MainWindow);
            verdictShownDuringDetection = IsControlVisible(VerdictLabel);
        }
        Sleep(20);
        insideValueRead = false;
    };
    const Objects object = {{{L"Name", Text(L"CPU")},
                             {L"Caption", Text(L"OS")},
                             {L"Description", Text(L"Card")},
                             {L"AdapterRAM", UInt32(268435456)}}};
    FakeWmi wmi(world, {{kVideoQuery, object}, {kProcessorQuery, object}, {kOsQuery, object}},
                options);
    UseFakeWmi(wmi);
    Session().GameChosen = true;
    Session().ConfigDetected = false;
    WindowTest::Messages().clear();

    WindowTest::Click(GetControlHandle(Step2Button));

    ASSERT_TRUE(pressed) << "the fake detection never read a value";
    EXPECT_FALSE(nestedDetection);
    EXPECT_EQ(backgroundAfterPresses, &Step2Background);
    EXPECT_FALSE(verdictShownDuringDetection);
    EXPECT_TRUE(WindowTest::Messages().empty());
    // Once the detection is over and the scanning window has closed, step
    // three works as usual.
    ASSERT_TRUE(Testing::PumpUntil([] { return !IsFormLoaded(ScanWindow); }, 5000));
    WindowTest::Click(GetControlHandle(Step3Button));
    EXPECT_EQ(GetFormBackground(MainWindow), &Step3Background);
    EXPECT_TRUE(IsControlVisible(VerdictLabel));
}

// Minimised and restored during the detection, as the taskbar restores it,
// the main window brings the scanning window back; a step pressed while the
// window is away is still held, and brings the window to the front.
TEST_F(DetectionTest, TheScanningWindowComesBackAfterAMinimiseAndWithAHeldStep) {
    using namespace WindowRuntime;
    bool done = false;
    bool backAfterRestore = false;
    bool shownByTheHeldStep = false;
    const ImageBytes* backgroundAfterStep3 = nullptr;
    FakeWmiOptions options;
    options.onValueRead = [&] {
        HWND scan = GetControlHandle(ScanWindow);
        if (done || !scan) return;
        done = true;
        HWND main = GetControlHandle(MainWindow);
        SetFormState(MainWindow, FormState::Minimised);
        Testing::PumpFor(100);
        ShowWindow(main, SW_RESTORE);
        backAfterRestore =
            Testing::PumpUntil([scan] { return IsWindowVisible(scan) != FALSE; }, 1000);
        // Wherever a minimise may leave it, 第三步 shows why it waits.
        ShowWindow(scan, SW_HIDE);
        WindowTest::Click(GetControlHandle(Step3Button));
        shownByTheHeldStep = IsWindowVisible(scan) != FALSE;
        backgroundAfterStep3 = GetFormBackground(MainWindow);
    };
    const Objects object = {{{L"Name", Text(L"CPU")},
                             {L"Caption", Text(L"OS")},
                             {L"Description", Text(L"Card")},
                             {L"AdapterRAM", UInt32(268435456)}}};
    FakeWmi wmi(world, {{kVideoQuery, object}, {kProcessorQuery, object}, {kOsQuery, object}},
                options);
    UseFakeWmi(wmi);
    Session().GameChosen = true;

    WindowTest::Click(GetControlHandle(Step2Button));

    ASSERT_TRUE(done) << "the fake detection never read a value";
    EXPECT_TRUE(backAfterRestore) << "the scanning window stayed hidden after the restore";
    EXPECT_TRUE(shownByTheHeldStep) << "第三步 was ignored with the scanning window away";
    EXPECT_EQ(backgroundAfterStep3, &Step2Background) << "第三步 was not held";
}

// Alt+F4 on the scanning window means to quit: the program ends during the
// detection, at its next message dispatch, with code 0.
TEST_F(DetectionTest, AltF4OnTheScanningWindowEndsTheProgramDuringTheDetection) {
    using namespace WindowRuntime;
    bool pressed = false;
    FakeWmiOptions options;
    options.onValueRead = [&] {
        HWND scan = GetControlHandle(ScanWindow);
        if (!scan) return;
        if (pressed) return;
        pressed = true;
        PostMessageW(scan, WM_SYSKEYDOWN, VK_F4, static_cast<LPARAM>(1 | (KF_ALTDOWN << 16)));
    };
    const Objects object = {{{L"Name", Text(L"CPU")},
                             {L"Caption", Text(L"OS")},
                             {L"Description", Text(L"Card")},
                             {L"AdapterRAM", UInt32(268435456)}}};
    FakeWmi wmi(world, {{kVideoQuery, object}, {kProcessorQuery, object}, {kOsQuery, object}},
                options);
    UseFakeWmi(wmi);
    Session().GameChosen = true;
    EXPECT_EXIT(
        {
            WindowTest::Click(GetControlHandle(Step2Button));
            // The detection ran to its end: Alt+F4 did nothing.
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
