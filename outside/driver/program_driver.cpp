#include "outside/driver/program_driver.h"

// commctrl.h needs the types of windows.h, which program_driver.h includes.
#include <commctrl.h>

#include <functional>

#include "outside/driver/window_finder.h"
#include "vantrel_version.h"
#include "win/text.h"

namespace ProgramDriver {

namespace {

constexpr char kMainTitle[] = VANTREL_PRODUCT_NAME " V" VANTREL_VERSION;
constexpr char kErrorCaption[] = "错误";
constexpr DWORD kStepTimeoutMs = 60000;

DWORD ProcessOf(HWND hwnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return pid;
}

// The program's error box, if one is open; also one not yet shown when
// `shownOnly` is false.
HWND ErrorBox(DWORD pid, bool shownOnly = true) {
    for (const auto& w : WindowFinder::TopLevelWindows(pid))
        if ((w.visible || !shownOnly) && w.className == "#32770" && w.title == kErrorCaption)
            return w.hwnd;
    return nullptr;
}

}  // namespace

std::string ErrorBoxText(HWND box) {
    for (HWND child : WindowFinder::Children(box))
        if (WindowFinder::ClassOf(child) == "Static" && !WindowFinder::TextOf(child).empty())
            return WindowFinder::TextOf(child);
    return "(an error box without text)";
}

namespace {

bool VisibleAt(HWND main, MainWindowRole role) {
    HWND child = ControlOf(main, role);
    return child && IsWindowVisible(child);
}

// Reads the error box and presses its OK button, as the user would, so the
// program is ready for the next command.
std::string DismissErrorBox(HWND box) {
    const std::string text = ErrorBoxText(box);
    for (HWND child : WindowFinder::Children(box))
        if (WindowFinder::ClassOf(child) == "Button") WindowFinder::PressButton(child);
    const DWORD start = GetTickCount();
    while (IsWindow(box) && GetTickCount() - start < kStepTimeoutMs) Sleep(20);
    return text;
}

// Waits for `done`, watching for the program's error box meanwhile.
Outcome WaitFor(HWND main, const std::function<bool()>& done) {
    const DWORD pid = ProcessOf(main);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < kStepTimeoutMs) {
        if (HWND box = ErrorBox(pid)) return {false, DismissErrorBox(box)};
        if (!IsWindow(main)) return {false, "the main window is gone"};
        if (done()) {
            // A refusal's box is made before its loop handles the marker but
            // shown only once that loop first goes idle.
            if (HWND box = ErrorBox(pid, false)) {
                while (!IsWindowVisible(box) && IsWindow(box) &&
                       GetTickCount() - start < kStepTimeoutMs)
                    Sleep(20);
                return {false, DismissErrorBox(box)};
            }
            return {true, {}};
        }
        Sleep(50);
    }
    return {false, "timed out"};
}

// A press is posted, so it waits in the program's queue behind whatever came
// before it and never blocks the driver on a modal box. To see when it has
// been handled, a marker follows it into the same queue: a new text limit for
// the search box, one of two values that both mean "no practical limit".
// Posted messages are handled in order, so once the marker shows, the press
// has been handled too, or its handler pumps messages itself (a message box,
// the detection), which the callers watch for.
constexpr UINT kMarkers[] = {0x7FFFFFFE, 0x7FFFFFFD};

UINT LimitOf(HWND box) {
    DWORD_PTR limit = 0;
    SendMessageTimeoutW(box, EM_GETLIMITTEXT, 0, 0, SMTO_NORMAL, 2000, &limit);
    return static_cast<UINT>(limit);
}

// Presses the button; done once the press has been handled and `done` holds.
Outcome PressAndWait(HWND main, MainWindowRole buttonRole, const std::function<bool()>& done) {
    HWND button = ControlOf(main, buttonRole);
    HWND box = ControlOf(main, kSearchBox);
    if (!button || !box) return {false, "no such button on the main window"};
    const UINT marker = LimitOf(box) == kMarkers[0] ? kMarkers[1] : kMarkers[0];
    WindowFinder::PressButton(button);
    PostMessageW(box, EM_SETLIMITTEXT, marker, 0);
    return WaitFor(main, [box, marker, &done] { return LimitOf(box) == marker && done(); });
}

bool SendText(HWND hwnd, const char* text) {
    DWORD_PTR ignored = 0;
    const std::wstring wide = win::Utf8ToUtf16(text);
    return SendMessageTimeoutW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()),
                               SMTO_NORMAL, 2000, &ignored) != 0;
}

}  // namespace

HWND WaitForMainWindow(int seconds) {
    const DWORD start = GetTickCount();
    do {
        for (const auto& w : WindowFinder::TopLevelWindows(0))
            if (w.visible && w.title == kMainTitle) return w.hwnd;
        Sleep(100);
    } while (GetTickCount() - start < static_cast<DWORD>(seconds) * 1000);
    return nullptr;
}

HWND WaitForWindowOfSize(int width, int height, int seconds) {
    const DWORD start = GetTickCount();
    do {
        for (const auto& w : WindowFinder::TopLevelWindows(0))
            if (w.visible && w.rect.right - w.rect.left == width &&
                w.rect.bottom - w.rect.top == height)
                return w.hwnd;
        Sleep(50);
    } while (GetTickCount() - start < static_cast<DWORD>(seconds) * 1000);
    return nullptr;
}

HWND ShownOtherForm(DWORD pid) {
    const auto windows = WindowFinder::TopLevelWindows(pid);
    std::string formClass;
    for (const auto& w : windows)
        if (w.title == kMainTitle) formClass = w.className;
    if (formClass.empty()) return nullptr;
    for (const auto& w : windows)
        if (w.visible && w.title.empty() && w.className == formClass) return w.hwnd;
    return nullptr;
}

HWND MainWindowOf(DWORD pid) {
    for (const auto& w : WindowFinder::TopLevelWindows(pid))
        if (w.title == kMainTitle) return w.hwnd;
    return nullptr;
}

HWND WaitForOtherForm(int seconds) {
    const DWORD start = GetTickCount();
    do {
        // The main window is made before the splash, hidden until it goes.
        for (const auto& w : WindowFinder::TopLevelWindows(0))
            if (w.title == kMainTitle)
                if (HWND form = ShownOtherForm(ProcessOf(w.hwnd))) return form;
        Sleep(50);
    } while (GetTickCount() - start < static_cast<DWORD>(seconds) * 1000);
    return nullptr;
}

int ShownStep(HWND main) {
    if (VisibleAt(main, kSearchBox)) return 1;
    if (VisibleAt(main, kOsInfoLabel)) return 2;
    if (VisibleAt(main, kVerdictLabel)) return 3;
    return 0;
}

HWND ControlOf(HWND main, MainWindowRole role) {
    return WindowFinder::ChildWithId(main, role + 1);
}

std::optional<MainWindowRole> RoleNamed(const std::string& name) {
    for (int role = 0; role < kMainWindowRoleCount; ++role)
        if (name == kMainWindowRoleNames[role]) return static_cast<MainWindowRole>(role);
    return std::nullopt;
}

std::string TextAt(HWND main, MainWindowRole role) {
    HWND child = ControlOf(main, role);
    return child ? WindowFinder::TextOf(child) : std::string();
}

std::optional<MainWindowRole> FocusedRole(HWND main) {
    // The focus belongs to the thread that owns the window; another process
    // reads it through the thread's input state.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info) || !info.hwndFocus ||
        GetParent(info.hwndFocus) != main)
        return std::nullopt;
    const int id = GetDlgCtrlID(info.hwndFocus);
    if (id < 1 || id > kMainWindowRoleCount) return std::nullopt;
    return static_cast<MainWindowRole>(id - 1);
}

HWND WaitForErrorBox(HWND main, int seconds) {
    const DWORD pid = ProcessOf(main);
    const DWORD start = GetTickCount();
    do {
        if (HWND box = ErrorBox(pid)) return box;
        Sleep(50);
    } while (GetTickCount() - start < static_cast<DWORD>(seconds) * 1000);
    return nullptr;
}

HWND WaitForTooltip(HWND main, int seconds) {
    const DWORD pid = ProcessOf(main);
    const DWORD start = GetTickCount();
    do {
        for (const auto& w : WindowFinder::TopLevelWindows(pid))
            if (w.visible && lstrcmpiW(win::Utf8ToUtf16(w.className).c_str(), TOOLTIPS_CLASSW) == 0)
                return w.hwnd;
        Sleep(50);
    } while (GetTickCount() - start < static_cast<DWORD>(seconds) * 1000);
    return nullptr;
}

std::string WaitForTextAt(HWND main, MainWindowRole role, int seconds) {
    const DWORD start = GetTickCount();
    do {
        HWND child = ControlOf(main, role);
        if (child && IsWindowVisible(child)) {
            std::string text = WindowFinder::TextOf(child);
            if (!text.empty()) return text;
        }
        Sleep(50);
    } while (GetTickCount() - start < static_cast<DWORD>(seconds) * 1000);
    return std::string();
}

Outcome Search(HWND main, const std::string& text) {
    HWND box = ControlOf(main, kSearchBox);
    if (!box || !IsWindowVisible(box)) return {false, "the search box is not shown"};
    // WM_SETTEXT carries its text across processes; the program reads the
    // box only when the search button is pressed.
    if (!SendText(box, text.c_str())) return {false, "the program does not answer"};
    return PressAndWait(main, kSearchButton, [] { return true; });
}

Outcome Step(HWND main, int step) {
    if (step < 1 || step > 3) return {false, "no such step"};
    const MainWindowRole button = kStepButtons[step - 1];
    if (step == 1)
        return PressAndWait(main, button, [main] { return VisibleAt(main, kSearchBox); });
    if (step == 3)
        return PressAndWait(main, button, [main] { return VisibleAt(main, kVerdictLabel); });

    // The detection pumps messages while it works, so the marker shows
    // early. Its last line is written at its very end: set to a placeholder
    // first, the line shows when this run has finished. The scanning window
    // then closes at its own pace.
    static constexpr char kPlaceholder[] = "...";
    HWND line = ControlOf(main, kOsInfoLabel);
    if (!line) return {false, "no information lines"};
    const std::string before = WindowFinder::TextOf(line);
    if (!SendText(line, kPlaceholder)) return {false, "the program does not answer"};
    const DWORD pid = ProcessOf(main);
    Outcome outcome = PressAndWait(main, button, [line, pid] {
        return IsWindowVisible(line) && WindowFinder::TextOf(line) != kPlaceholder &&
               !ShownOtherForm(pid);
    });
    // A refused step leaves the page as it was, the line included.
    if (!outcome.done && WindowFinder::TextOf(line) == kPlaceholder) SendText(line, before.c_str());
    return outcome;
}

}  // namespace ProgramDriver
