// Step two shows the scanning window and then detects; the window must keep
// painting while a slow detection runs, and stay until it has ended.
#include <gtest/gtest.h>
#include <windows.h>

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
            // Escape and the close command may not end it mid-detection either.
            if (!scanSeen) PostMessageW(scan, WM_CLOSE, 0, 0);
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

}  // namespace
