// What the process holds after start-up and after rounds of steps one, two
// and three clicked on the real main window: working set, committed private
// memory, live GDI objects and windows, counted from sources that work under
// Wine (GetGuiResources and PrivateUsage read 0 there). The detection stands
// in without WMI, which would take a fifth of a second a round. Runs in-process
// on the sample catalogue beside the program. Needs an X display. Not a test.
// Usage: footprint_bench [rounds]   (default 1000)
#include <windows.h>
// clang-format off
#include <psapi.h>
// clang-format on

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/main_window.h"
#include "app/scan_window.h"
#include "app/skins.h"
#include "app/splash_window.h"
#include "bench/bench_line.h"
#include "probe/testing.h"
#include "runtime/testing.h"
#include "runtime/window_runtime.h"
#include "win/testing/process_counts.h"

using namespace WindowRuntime;

namespace {

struct Figures {
    double workingSetMb, privateMb, gdiObjects, windows;
};

constexpr double kMb = 1024.0 * 1024.0;

Figures Measure() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return {counters.WorkingSetSize / kMb, win::testing::CommittedPrivateBytes() / kMb,
            static_cast<double>(win::testing::LiveGdiObjects()),
            static_cast<double>(win::testing::LiveWindows())};
}

void Print(const char* when, const Figures& f) {
    std::printf(
        "%-22s working set %.1f MB, committed private %.1f MB, %.0f GDI objects, %.0f windows\n",
        when, f.workingSetMb, f.privateMb, f.gdiObjects, f.windows);
    std::fflush(stdout);
}

// The splash's check at once instead of after three seconds.
void CALLBACK EndSplashEarly(HWND, UINT, UINT_PTR id, DWORD) {
    HWND splash = GetControlHandle(SplashWindow);
    if (!splash || !IsWindowVisible(splash)) return;
    KillTimer(nullptr, id);
    SetTimerPeriod(SplashTimer, 1);
}

// A closed form's window, and all it holds, goes a moment after the form
// closes, once the event loop is idle.
void WaitUntilGone(const FormDescription& form) {
    Testing::PumpUntil([&form] { return GetControlHandle(form) == nullptr; }, 5000);
}

void Click(Control button) {
    SendMessageW(GetControlHandle(button), BM_CLICK, 0, 0);
    ProcessPendingEvents();
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    StartApplication();  // as the program's entry does it, skins included
    if (!FileExists(GetRunDirectory() + "\\database.dat")) {
        std::fprintf(stderr, "no database.dat beside the program: build it first\n");
        return 1;
    }
    Probe::Testing::SetLocatorFactory([]() -> IDispatch* { return nullptr; });
    // A message box would wait for a person; a refused step is a failed run.
    bool refused = false;
    Testing::SetMessageHook([&](const std::string&, int, const std::string&) {
        refused = true;
        return IDOK;
    });

    SetTimer(nullptr, 0, 20, EndSplashEarly);
    Testing::CreateStartupForm(MainWindow);
    ProcessPendingEvents();
    if (!IsWindowVisible(GetControlHandle(MainWindow)) || ListGetItemCount(GameList) == 0) {
        std::fprintf(stderr, "the main window did not come up with its games\n");
        return 1;
    }
    // The closed splash's window goes once the event loop is idle: counted
    // once it has gone, as what start-up leaves.
    WaitUntilGone(SplashWindow);
    const Figures started = Measure();
    Print("after start-up", started);

    // The first game, found by the search as a user would.
    SetControlText(SearchBox, ListGetItemText(GameList, 0, 0));
    Click(SearchButton);
    const auto start = std::chrono::steady_clock::now();
    for (int round = 1; round <= rounds; ++round) {
        Click(Step1Button);
        Click(Step2Button);
        // The steps are held while the scanning window shows; its time runs
        // out at once here, as its timer would have it after three seconds.
        // Its window goes a moment after it closes, long before a player's
        // next click: so here too.
        OnScanTimer();
        WaitUntilGone(ScanWindow);
        Click(Step3Button);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The last round's scanning window closes on its own timer, three seconds
    // after it showed; after start-up there was none.
    WaitUntilGone(ScanWindow);
    const Figures after = Measure();
    char when[64];
    std::snprintf(when, sizeof when, "after %d rounds", rounds);
    Print(when, after);
    std::printf("%d rounds in %.1f s\n", rounds, seconds);
    if (refused || !IsControlVisible(VerdictLabel)) {
        std::fprintf(stderr, "the rounds did not reach a verdict\n");
        return 1;
    }

    char what[128];
    const auto row = [&](const char* name, double value, double baseline, const char* unit,
                         const char* figure) {
        std::snprintf(what, sizeof what, "%s after %d rounds of steps one, two, three", figure,
                      rounds);
        PrintBenchLine(name, value, unit, baseline, what, "the same after start-up");
    };
    row("working_set", after.workingSetMb, started.workingSetMb, "MB", "Working set");
    row("committed_private", after.privateMb, started.privateMb, "MB", "Committed private memory");
    row("gdi_objects", after.gdiObjects, started.gdiObjects, "objects", "Live GDI objects");
    row("windows", after.windows, started.windows, "windows", "Live windows");

    Testing::DestroyAllForms();
    return 0;
}
