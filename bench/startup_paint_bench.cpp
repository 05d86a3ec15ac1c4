// Times the end of start-up as the user sees it: from the splash timer's
// catalogue check to the main window fully painted, with its background,
// controls and everything the creation handler adds after the splash. Runs
// the real start-up in-process on the sample catalogue beside the program;
// the splash's timer is shortened so that a run does not wait three seconds
// (kSplashStandsMilliseconds), which changes nothing after its tick. The
// first start-up of the process decodes the pictures, wherever the program
// does it; later ones find them decoded. A last start-up, not timed, times
// every message sent, before and after the tick. Baselines: the same
// 620x455 background painted alone into a memory DC, decoded afresh and
// already decoded; and the least any program does at the check (a bare
// window shown with one copy, a layered one destroyed), which under Wine is
// most of the later start-ups' time. Needs an X display. Not a test.
// Usage: startup_paint_bench [later start-ups]   (default 5)
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/check_session.h"
#include "app/main_window.h"
#include "app/skins.h"
#include "app/splash_window.h"
#include "assets/images.h"
#include "bench/bench_line.h"
#include "bench/best_time.h"
#include "runtime/images.h"
#include "runtime/testing.h"
#include "runtime/window_runtime.h"
#include "win/gdi.h"

using namespace WindowRuntime;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 620;
constexpr int kHeight = 455;
constexpr int kSettlePasses = 20;
// What is left of the splash's three seconds once it shows: ample for the
// work the program does behind it (a few hundred milliseconds at most, on a
// loaded machine), which a check that comes first would do inside the span.
constexpr int kSplashStandsMilliseconds = 500;

Clock::time_point gCheckStarted;
bool gCheckSeen = false;

// Where the timed span goes: every message sent to a window of the thread
// while the span runs, timed from the hook before its procedure to the hook
// after it, counted once at the outermost level (a button's paint asks the
// form to paint under it; that belongs to the button's paint). Keyed by the
// window's class, the form's windows apart from the splash, and the message.
struct SentTiming {
    Clock::time_point start;
    std::string key;
};
std::vector<SentTiming> gSentStack;
// Since the splash's last tick, and before it: the splash's own ticks and its
// idle time, up to the check's tick.
std::map<std::string, double> gSinceTickMs, gSplashMs;
bool gStagesOn = false;

std::string StageKey(HWND hwnd, UINT message) {
    char name[64] = "";
    GetClassNameA(hwnd, name, sizeof name);
    std::string key = name;
    if (hwnd == GetControlHandle(MainWindow)) key = "main form";
    if (hwnd == GetControlHandle(SplashWindow)) key = "splash";
    switch (message) {
        case WM_PAINT:
            return key + " WM_PAINT";
        case WM_ERASEBKGND:
            return key + " WM_ERASEBKGND";
        case WM_NCPAINT:
            return key + " WM_NCPAINT";
        case WM_SHOWWINDOW:
            return key + " WM_SHOWWINDOW";
        case WM_ACTIVATE:
        case WM_ACTIVATEAPP:
        case WM_NCACTIVATE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            return key + " activation and focus";
        case WM_DESTROY:
        case WM_NCDESTROY:
            return key + " destruction";
        default:
            return key + " other";
    }
}

LRESULT CALLBACK BeforeSent(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && gStagesOn) {
        const auto& m = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        gSentStack.push_back({Clock::now(), gSentStack.empty() ? StageKey(m.hwnd, m.message) : ""});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK AfterSent(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && gStagesOn && !gSentStack.empty()) {
        const SentTiming done = gSentStack.back();
        gSentStack.pop_back();
        if (gSentStack.empty())
            gSinceTickMs[done.key] +=
                std::chrono::duration<double, std::milli>(Clock::now() - done.start).count();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The splash's tick, seen as the modal loop takes it from the queue: the
// moment its handler starts. The splash has several timers (the loading bar,
// the work behind it); the check's tick is the last one taken while the main
// window is still hidden, since the check shows it.
LRESULT CALLBACK WatchSplashTick(int code, WPARAM removal, LPARAM message) {
    const MSG& m = *reinterpret_cast<const MSG*>(message);
    HWND main = GetControlHandle(MainWindow);
    if (code == HC_ACTION && removal == PM_REMOVE && m.message == WM_TIMER && m.hwnd &&
        m.hwnd == GetControlHandle(SplashWindow) && main && !IsWindowVisible(main)) {
        gCheckStarted = Clock::now();
        gCheckSeen = true;
        for (const auto& [key, ms] : gSinceTickMs) gSplashMs[key] += ms;
        gSinceTickMs.clear();
    }
    return CallNextHookEx(nullptr, code, removal, message);
}

// Reaches into the splash's modal loop once the splash shows.
void CALLBACK ShortenSplashTimer(HWND, UINT, UINT_PTR id, DWORD) {
    HWND splash = GetControlHandle(SplashWindow);
    if (!splash || !IsWindowVisible(splash)) return;
    KillTimer(nullptr, id);
    SetTimerPeriod(SplashTimer, kSplashStandsMilliseconds);
}

bool NothingLeftToPaint(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE)) return false;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (!NothingLeftToPaint(child)) return false;
    return true;
}

// One start-up; the milliseconds from the splash's check to the main window
// fully painted, or a negative value when the window did not come up whole.
double TimedStartUp(bool stages = false) {
    gSinceTickMs.clear();
    gSplashMs.clear();
    gStagesOn = stages;
    StartSession();
    gCheckSeen = false;
    SetTimer(nullptr, 0, 20, ShortenSplashTimer);
    Testing::CreateStartupForm(MainWindow);
    // What the event loop does first once start-up has returned, then every
    // paint still owed, the children's too, until the queue holds no paint
    // and no message: a window of the thread that owes a paint sets its
    // QS_PAINT. The walk over every window that checks the same, one round
    // trip to the wine server per window, comes after the clock has stopped,
    // and a start-up it finds unpainted does not count.
    HWND main = GetControlHandle(MainWindow);
    for (int pass = 0; pass < kSettlePasses && main; ++pass) {
        ProcessPendingEvents();
        RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        if (HIWORD(GetQueueStatus(QS_POSTMESSAGE | QS_SENDMESSAGE | QS_PAINT)) == 0) break;
    }
    GdiFlush();
    const Clock::time_point painted = Clock::now();
    gStagesOn = false;
    gSentStack.clear();

    const double span = std::chrono::duration<double, std::milli>(painted - gCheckStarted).count();
    const bool whole = gCheckSeen && main && IsWindowVisible(main) && NothingLeftToPaint(main) &&
                       GetFormBackground(MainWindow) == &Step1Background &&
                       ListGetItemCount(GameList) > 0;
    Testing::DestroyAllForms();
    StartSession();
    ProcessPendingEvents();
    return whole ? span : -1;
}

// The sent messages of the last start-up by time spent, the largest first;
// what is left of the span went to code outside any sent message (the
// catalogue, the list's fill, the queue).
// The hooks cost a good deal under Wine, so this start-up is not one of the
// timed ones: its figures say where the time goes, not how much there is.
void PrintStages(const char* when, const std::map<std::string, double>& timings, double span) {
    std::vector<std::pair<double, std::string>> stages;
    double sent = 0;
    for (const auto& [key, ms] : timings) {
        sent += ms;
        if (ms >= 0.05) stages.emplace_back(ms, key);
    }
    std::sort(stages.rbegin(), stages.rend());
    std::printf("%s, messages sent (one more start-up, every sent message timed):\n", when);
    for (const auto& [ms, key] : stages) std::printf("  %8.3f ms  %s\n", ms, key.c_str());
    if (span >= 0)
        std::printf("  %8.3f ms  outside sent messages, of a span of %.2f ms\n", span - sent, span);
}

// The background painted alone into a memory DC, as the window's own
// painting draws it.
class BackgroundAlone {
  public:
    BackgroundAlone()
        : target_(nullptr), picture_(kWidth, kHeight), selected_(target_.Get(), picture_.Get()) {}
    void Paint(const ImageBytes& image) {
        const RECT all{0, 0, kWidth, kHeight};
        Images::DrawImage(target_.Get(), image, all, kBaseDpi);
        GdiFlush();
    }

  private:
    win::MemoryDc target_;
    win::DibSection picture_;
    win::SelectedObject selected_;
};

// The least any start-up can do at the check on this system, with nothing
// of the program in it: a hidden 620x455 window shown, a page already
// composed copied onto it in one BitBlt, and a 500x517 layered window with a
// picture destroyed, until the queue is empty. The program does these and
// the rest of its own (the list's frame, the drive box's text, activation of
// a form enabled again after the splash's modal loop).
class ShowingFloor {
  public:
    ShowingFloor() : page_(kWidth, kHeight), splashPicture_(500, 517) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        RegisterClassW(&windowClass);
        if (page_)
            for (int i = 0; i < kWidth * kHeight; ++i) page_.Bits()[i] = 0x00336699u + i;
        if (splashPicture_)
            for (int i = 0; i < 500 * 517; ++i) splashPicture_.Bits()[i] = 0xC0304050u;
    }

    // Milliseconds for one showing; negative when a window could not be made.
    // The layered window is destroyed, or only hidden (as the program does
    // at the check, destroying it once the queue is idle).
    double TimedShowing(bool destroySplash = true) {
        HWND splash = CreateWindowExW(WS_EX_LAYERED | WS_EX_APPWINDOW, kClassName, L"", WS_POPUP,
                                      160, 100, 500, 517, nullptr, nullptr, nullptr, nullptr);
        HWND main = CreateWindowExW(WS_EX_APPWINDOW, kClassName, L"",
                                    WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, 100,
                                    131, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
        win::MemoryDc memory(nullptr);
        double ms = -1;
        if (splash && main && memory && page_ && splashPicture_) {
            {
                const win::SelectedObject selected(memory.Get(), splashPicture_.Get());
                POINT origin{0, 0};
                SIZE size{500, 517};
                BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
                UpdateLayeredWindow(splash, nullptr, nullptr, &size, memory.Get(), &origin, 0,
                                    &blend, ULW_ALPHA);
            }
            ShowWindow(splash, SW_SHOW);
            Settle();
            const Clock::time_point start = Clock::now();
            SetWindowPos(main, nullptr, 0, 0, 0, 0,
                         SWP_SHOWWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
            {
                const win::WindowDc screen = win::WindowDc::Client(main);
                const win::SelectedObject selected(memory.Get(), page_.Get());
                BitBlt(screen.Get(), 0, 0, kWidth, kHeight, memory.Get(), 0, 0, SRCCOPY);
            }
            ValidateRect(main, nullptr);
            if (destroySplash) {
                DestroyWindow(splash);
                splash = nullptr;
            } else {
                ShowWindow(splash, SW_HIDE);
            }
            Settle();
            GdiFlush();
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        if (splash) DestroyWindow(splash);
        if (main) DestroyWindow(main);
        Settle();
        return ms;
    }

  private:
    static constexpr const wchar_t* kClassName = L"VantrelBenchShowingFloor";
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_ERASEBKGND) return 1;  // the page covers it all
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    static void Settle() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }

    win::DibSection page_;
    win::DibSection splashPicture_;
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
    HHOOK before = SetWindowsHookExA(WH_CALLWNDPROC, BeforeSent, nullptr, GetCurrentThreadId());
    HHOOK after = SetWindowsHookExA(WH_CALLWNDPROCRET, AfterSent, nullptr, GetCurrentThreadId());
    const double hooked = TimedStartUp(true);
    UnhookWindowsHookEx(after);
    UnhookWindowsHookEx(before);
    PrintStages("Before the check's tick (main window created, splash, work behind it)", gSplashMs,
                -1);
    PrintStages("From the check's tick to the main window painted", gSinceTickMs, hooked);
    const double paintDecoded =
        BestMilliseconds(laterRuns * 4, [&] { alone.Paint(Step1Background); });
    ShowingFloor floor;
    double showingFloor = 1e300, hidingFloor = 1e300;
    for (int i = 0; i < laterRuns * 2; ++i) {
        const double ms = floor.TimedShowing();
        if (ms >= 0) showingFloor = std::min(showingFloor, ms);
        const double hiding = floor.TimedShowing(false);
        if (hiding >= 0) hidingFloor = std::min(hidingFloor, hiding);
    }
    UnhookWindowsHookEx(hook);

    std::printf("splash check to main window painted: first %.2f ms, later best of %d %.2f ms\n",
                first, laterRuns, later);
    std::printf("background alone: decoded and painted %.2f ms, painted %.2f ms\n", decodeAndPaint,
                paintDecoded);
    std::printf("a bare window shown with one copy, a layered window destroyed: best %.2f ms\n",
                showingFloor);
    std::printf("the same, the layered window hidden instead: best %.2f ms\n", hidingFloor);
    if (first < 0 || later < 0 || showingFloor > 1e299) {
        std::fprintf(stderr, "the main window did not come up fully painted\n");
        return 1;
    }
    PrintBenchLine("startup_paint_first", first, "ms", decodeAndPaint,
                   "Splash's check to main window fully painted, first start-up",
                   "620x455 background decoded and painted alone into a memory DC");
    PrintBenchLine("startup_paint_later", later, "ms", paintDecoded,
                   "The same, pictures already decoded (best of later start-ups)",
                   "the decoded background painted alone into a memory DC");
    PrintBenchLine("startup_paint_floor", later, "ms", showingFloor,
                   "The same against the least any program does there",
                   "a bare 620x455 window shown with one copy of a ready page, a layered "
                   "500x517 window destroyed");
    return 0;
}
