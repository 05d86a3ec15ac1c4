// Times the end of start-up as the user sees it: from the splash timer's
// catalogue check to the main window fully painted, with its background,
// controls and everything the creation handler adds after the splash. Runs
// the real start-up in-process on the sample catalogue beside the program;
// the splash's timer is shortened so that a run does not wait three seconds,
// which changes nothing after its tick. The first start-up of the process
// decodes the pictures; later ones find them decoded. Baselines: the same
// 620x455 background painted alone into a memory DC, decoded afresh and
// already decoded. Needs an X display. Not a test.
// Usage: startup_paint_bench [later start-ups]   (default 5)
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/app_state.h"
#include "app/main_window.h"
#include "app/skins.h"
#include "app/splash_window.h"
#include "assets/images.h"
#include "catalogue/record_database.h"
#include "runtime/images.h"
#include "runtime/testing.h"
#include "runtime/window_runtime.h"
#include "tools/bench/bench_line.h"
#include "tools/bench/best_time.h"
#include "win/gdi.h"

using namespace WindowRuntime;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 620;
constexpr int kHeight = 455;
constexpr int kSettlePasses = 20;

Clock::time_point gCheckStarted;
bool gCheckSeen = false;

// The splash's tick, seen as the modal loop takes it from the queue: the
// moment its handler starts.
LRESULT CALLBACK WatchSplashTick(int code, WPARAM removal, LPARAM message) {
    const MSG& m = *reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && removal == PM_REMOVE && !gCheckSeen && m.message == WM_TIMER &&
        m.hwnd && m.hwnd == GetControlHandle(SplashWindow)) {
        gCheckStarted = Clock::now();
        gCheckSeen = true;
    }
    return CallNextHookEx(nullptr, code, removal, message);
}

// Reaches into the splash's modal loop once the splash shows.
void CALLBACK ShortenSplashTimer(HWND, UINT, UINT_PTR id, DWORD) {
    HWND splash = GetControlHandle(SplashWindow);
    if (!splash || !IsWindowVisible(splash)) return;
    KillTimer(nullptr, id);
    SetTimerPeriod(SplashTimer, 1);
}

bool NothingLeftToPaint(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE)) return false;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (!NothingLeftToPaint(child)) return false;
    return true;
}

// One start-up; the milliseconds from the splash's check to the main window
// fully painted, or a negative value when the window did not come up whole.
double TimedStartUp() {
    ResetApplicationState();
    gCheckSeen = false;
    SetTimer(nullptr, 0, 20, ShortenSplashTimer);
    Testing::CreateStartupForm(MainWindow);
    // What the event loop does first once start-up has returned, then every
    // paint still owed, the children's too, until a paint asks for no other.
    HWND main = GetControlHandle(MainWindow);
    for (int pass = 0; pass < kSettlePasses && main; ++pass) {
        ProcessPendingEvents();
        RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        if (NothingLeftToPaint(main) &&
            HIWORD(GetQueueStatus(QS_POSTMESSAGE | QS_SENDMESSAGE | QS_PAINT)) == 0)
            break;
    }
    GdiFlush();
    const Clock::time_point painted = Clock::now();

    const bool whole = gCheckSeen && main && IsWindowVisible(main) && NothingLeftToPaint(main) &&
                       GetFormBackground(MainWindow) == &Step1Background &&
                       ListGetItemCount(GameList) > 0;
    Testing::DestroyAllForms();
    RecordDatabase::CloseDatabase();
    ResetApplicationState();
    ProcessPendingEvents();
    return whole ? std::chrono::duration<double, std::milli>(painted - gCheckStarted).count() : -1;
}

// The background painted alone into a memory DC, as the window's own
// painting draws it.
class BackgroundAlone {
  public:
    BackgroundAlone()
        : target_(nullptr), picture_(kWidth, kHeight), selected_(target_.Get(), picture_.Get()) {}
    void Paint(const ImageBytes& image) {
        const RECT all{0, 0, kWidth, kHeight};
        Images::DrawImage(target_.Get(), image, all);
        GdiFlush();
    }

  private:
    win::MemoryDc target_;
    win::DibSection picture_;
    win::SelectedObject selected_;
};

}  // namespace

int main(int argc, char** argv) {
    const int laterRuns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    StartApplication();  // as the program's entry does it, skins included
    if (!FileExists(GetRunDirectory() + "\\database.dat")) {
        std::fprintf(stderr, "no database.dat beside the program: build it first\n");
        return 1;
    }
    HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, WatchSplashTick, nullptr, GetCurrentThreadId());

    // The run time keeps a decoded picture per constant, so each cold paint
    // gets a copy of the bytes of its own, kept until the end.
    BackgroundAlone alone;
    std::vector<std::vector<unsigned char>> copies;
    const double decodeAndPaint = BestMilliseconds(
        laterRuns,
        [&] {
            const unsigned char* raw = Step1Background.raw;
            copies.emplace_back(raw, raw + 8 + Step1Background.Size());
        },
        [&] {
            alone.Paint(ImageBytes{copies.back().data(), copies.back().size()});
        });

    const double first = TimedStartUp();
    double later = 1e300;
    for (int i = 0; i < laterRuns; ++i) later = std::min(later, TimedStartUp());
    const double paintDecoded =
        BestMilliseconds(laterRuns * 4, [&] { alone.Paint(Step1Background); });
    UnhookWindowsHookEx(hook);

    std::printf("splash check to main window painted: first %.2f ms, later best of %d %.2f ms\n",
                first, laterRuns, later);
    std::printf("background alone: decoded and painted %.2f ms, painted %.2f ms\n", decodeAndPaint,
                paintDecoded);
    if (first < 0 || later < 0) {
        std::fprintf(stderr, "the main window did not come up fully painted\n");
        return 1;
    }
    PrintBenchLine("startup_paint_first", first, "ms", decodeAndPaint,
                   "Splash's check to main window fully painted, first start-up",
                   "620x455 background decoded and painted alone into a memory DC");
    PrintBenchLine("startup_paint_later", later, "ms", paintDecoded,
                   "The same, pictures already decoded (best of later start-ups)",
                   "the decoded background painted alone into a memory DC");
    return 0;
}
