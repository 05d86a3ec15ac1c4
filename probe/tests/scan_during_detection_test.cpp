// Step two shows the scanning window and then detects; the window must keep
// painting and close by its own timer while a slow detection is still running.
#include <gtest/gtest.h>
#include <windows.h>

#include "app/app_state.h"
#include "app/main_window_controls.h"
#include "app/scan_window.h"
#include "probe/tests/detection_fixture.h"
#include "runtime/tests/window_test_support.h"
#include "runtime/window_runtime.h"

namespace {

// Each fake property read sleeps this long, so that the three slow queries together outlast the
// scanning window's timer.
constexpr DWORD kValueReadMilliseconds = 200;

TEST_F(DetectionTest, ScanningWindowPaintsAndClosesByItsTimerDuringASlowDetection) {
    const DWORD start = GetTickCount();
    bool scanSeen = false;
    bool invalidated = false;
    int repaintsDuringQuery = 0;
    DWORD closedAfter = 0;
    FakeWmiOptions options;
    // Runs inside each query between its message-processing passes.
    options.onValueRead = [&] {
        if (HWND scan = WindowRuntime::GetControlHandle(ScanWindow)) {
            scanSeen = true;
            // An empty update region after the previous invalidation means WM_PAINT ran during the
            // query, which needs messages to be dispatched while the query runs.
            if (invalidated && !GetUpdateRect(scan, nullptr, FALSE)) ++repaintsDuringQuery;
            InvalidateRect(scan, nullptr, TRUE);
            invalidated = true;
        } else if (scanSeen && closedAfter == 0) {
            // The first read that finds no scan window, after one was seen, marks how long after
            // the click the window closed.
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
    GameChosen = 1;

    WindowTest::Click(WindowRuntime::GetControlHandle(Step2Button));
    // The click returns only after the detection has finished, so this is the detection's length.
    const DWORD detectionMilliseconds = GetTickCount() - start;

    ASSERT_GT(detectionMilliseconds, 3500u) << "the fake detection must outlast the timer";
    EXPECT_TRUE(scanSeen);
    EXPECT_GT(repaintsDuringQuery, 0);
    // Closing at 3000 ms or later, but before the detection ended, shows that the timer closed the
    // window rather than the end of the detection.
    EXPECT_GE(closedAfter, 3000u);
    EXPECT_LT(closedAfter, detectionMilliseconds);
    EXPECT_FALSE(WindowRuntime::IsFormLoaded(ScanWindow));
    EXPECT_EQ(WindowRuntime::GetControlText(CpuInfoLabel), "Slow CPU");
    EXPECT_EQ(WindowRuntime::GetControlText(OsInfoLabel), "Slow OS");
}

}  // namespace
