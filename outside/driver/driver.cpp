// vantrel-driver: works the running program from outside, for scripts and
// tests. Texts are printed and taken in UTF-8, whatever the system's code page.
//   vantrel-driver wait-main SECONDS   prints the main window's "x y width height"
//                                      once it is visible; exit 1 if it never is
//   vantrel-driver wait-window W H SECONDS
//                                      prints "x y width height exstyle" of the
//                                      first visible top-level window of that
//                                      size (the splash, the scanning window)
//                                      once it shows, exstyle in hex as
//                                      GetWindowLong reads it; exit 1 if none
//   vantrel-driver wait-form SECONDS   prints "x y width height exstyle" of the
//                                      program's other form (the splash, the
//                                      scanning window) once it shows, whatever
//                                      its size; exit 1 if none does
//   vantrel-driver close-main          presses the main window's close button
//   vantrel-driver search TEXT         types TEXT into the search box and searches
//   vantrel-driver step N              presses step button N (1, 2, 3) and waits
//                                      for its page (and, for 2, the detection)
//   vantrel-driver controls            prints "NAME x y width height visible"
//                                      of each control of the main window, in
//                                      its client coordinates (NAME as
//                                      app/main_window_roles.h has it, e.g.
//                                      Step2Button; visible 1 or 0)
//   vantrel-driver page                prints the step whose page shows: 1, 2
//                                      or 3 (0 if none)
//   vantrel-driver drive-box           prints the drive box's item area and its
//                                      button, each "x y width height" on the
//                                      screen on a line of its own, then its text
//   vantrel-driver text NAME           prints the text of the control
//   vantrel-driver focus               prints the NAME of the control that has
//                                      the keyboard focus, or "none"
//   vantrel-driver error-box SECONDS   waits for the program's error box and
//                                      prints its text, leaving it open; exit 1
//                                      if none shows
//   vantrel-driver wait-text NAME SECONDS
//                                      waits for the control to show a text
//                                      and prints it; exit 1 if it does not
//   vantrel-driver check TEXT          search, step two, step three; prints the
//                                      verdict, the four result lines and, for a
//                                      game that recommends values, the line
//                                      that says where the recommendation stands
//   vantrel-driver tooltip SECONDS     waits for a tooltip of the program to show
//                                      and prints its "x y width height" on the
//                                      screen, then its text; exit 1 if none does
//   vantrel-driver clipboard           prints the clipboard's Unicode text
//   vantrel-driver set-clipboard TEXT  puts TEXT on the clipboard as Unicode text
//   vantrel-driver code-page           prints the code page that programs which
//                                      are not Unicode get here (936, 1252...)
//   vantrel-driver dpi                 prints the display scale programs get
//                                      here: "SYSTEM SCREEN", as GetDpiForSystem
//                                      and the screen's LOGPIXELSX give it
//   vantrel-driver accessible          prints what a screen reader hears of each
//                                      control of the main window, a line each:
//                                      "NAME|role|name|value|state" (state
//                                      "unavailable" or empty; a line break
//                                      in a text as "\n"), then the game
//                                      list's rows as "GameList.item|role|name||"
//   vantrel-driver accessible-form SECONDS
//                                      the same of the program's other form (the
//                                      splash, the scanning window) once it
//                                      shows: "form|role|name||", then a line
//                                      "child|role|name|value|state" for each
//                                      window inside it; then the main window's
//                                      step buttons as `accessible` prints
//                                      them; last "still|shown" or
//                                      "still|gone": whether the form still
//                                      showed once all was read
//   vantrel-driver win-events SECONDS  prints "watching", then for SECONDS a
//                                      line for each win event the program
//                                      raises for an object: "show", "name" or
//                                      "alert", then "role|name" as read then
//   vantrel-driver caret               prints the rectangle of the program's
//                                      text caret in the main window's client
//                                      coordinates, "x y width height", or
//                                      "none" where it has none
// Every command but the waits for a window, the clipboard's two, code-page
// and dpi waits up to a minute for the main window. A refusal (the
// program's error box) prints its text, presses OK and exits 1.
#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "outside/driver/accessible_reading.h"
#include "outside/driver/program_driver.h"
#include "outside/driver/window_finder.h"
#include "win/com.h"
#include "win/gdi.h"
#include "win/text.h"
#include "win/unique_handle.h"

namespace {

constexpr int kMainWaitSeconds = 60;

void PrintLine(const char* name, const std::string& text) {
    std::printf("%s: %s\n", name, text.c_str());
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
}

// The arguments as typed, from the wide command line: argv holds them in the
// system's code page, which cannot hold Chinese on a Western system.
std::vector<std::string> Arguments() {
    std::vector<std::string> arguments;
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i) arguments.push_back(win::Utf16ToUtf8(wide[i]));
        LocalFree(wide);
    }
    return arguments;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: vantrel-driver wait-main SECONDS | wait-window W H SECONDS |\n"
                 "                      wait-form SECONDS | close-main | search TEXT |\n"
                 "                      step N | controls | page | drive-box |\n"
                 "                      text NAME | focus | error-box SECONDS |\n"
                 "                      wait-text NAME SECONDS | check TEXT |\n"
                 "                      tooltip SECONDS |\n"
                 "                      clipboard | set-clipboard TEXT | code-page | dpi |\n"
                 "                      accessible | accessible-form SECONDS |\n"
                 "                      win-events SECONDS | caret\n");
    return 2;
}

// Read as CF_UNICODETEXT only: what a program that knows no code page pastes.
int PrintClipboard() {
    if (!OpenClipboard(nullptr)) return Fail("the clipboard could not be opened");
    std::wstring text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
            text.assign(units, wcsnlen(units, GlobalSize(data) / sizeof(wchar_t)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    std::printf("%s\n", win::Utf16ToUtf8(text).c_str());
    return 0;
}

int SetClipboard(const std::string& text) {
    const std::wstring wide = win::Utf8ToUtf16(text);
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block) return Fail("no memory for the clipboard");
    std::memcpy(GlobalLock(block), wide.c_str(), bytes);
    GlobalUnlock(block);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(block);
        return Fail("the clipboard could not be opened");
    }
    EmptyClipboard();
    const bool set = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    CloseClipboard();
    if (!set) {
        GlobalFree(block);
        return Fail("the clipboard refused the text");
    }
    return 0;
}

int PrintControls(HWND main) {
    for (int role = 0; role < kMainWindowRoleCount; ++role) {
        HWND control = ProgramDriver::ControlOf(main, static_cast<MainWindowRole>(role));
        if (!control) continue;
        const RECT r = WindowFinder::RectIn(control, main);
        std::printf("%s %ld %ld %ld %ld %d\n", kMainWindowRoleNames[role], r.left, r.top,
                    r.right - r.left, r.bottom - r.top, IsWindowVisible(control) ? 1 : 0);
    }
    return 0;
}

void PrintRect(const RECT& r) {
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// "x y width height exstyle" of a top-level window, exstyle in hex.
int PrintWindowPlace(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    std::printf("%ld %ld %ld %ld %lx\n", rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top,
                static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)));
    return 0;
}

// Windows 10's calls, looked up by name: before it they are missing, and
// the headers of the version this builds for do not declare them.
template <typename Function>
Function User32Call(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

int PrintDpi() {
    const auto getDpiForSystem = User32Call<UINT(WINAPI*)()>("GetDpiForSystem");
    if (!getDpiForSystem) return Fail("GetDpiForSystem is not there");
    const win::WindowDc screen = win::WindowDc::Client(nullptr);
    std::printf("%u %d\n", getDpiForSystem(), GetDeviceCaps(screen.Get(), LOGPIXELSX));
    return 0;
}

// A window of the driver's own, destroyed with its owner.
using OwnedWindow = win::UniqueHandle<win::NullEmptyTraits<HWND, DestroyWindow>>;

// Where the drive box's chosen entry has room and where its arrow is, on the
// screen. Under Wine, GetComboBoxInfo from another process answers with
// empty rectangles or fails, so a hidden box of the driver's own, of the
// same class, styles and width, is asked instead: the system lays out a
// drop-down list's field and arrow by those and the scale alone (the arrow
// as wide as a scroll bar at that scale). Its height follows its font, so
// the field keeps the replica's distances from the top and bottom edges.
int PrintDriveBox(HWND main) {
    HWND box = ProgramDriver::ControlOf(main, kDriveBox);
    if (!box) return Fail("the main window has no DriveBox");
    RECT boxRect{};
    GetWindowRect(box, &boxRect);
    const auto style = static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(box, GWL_EXSTYLE));
    const OwnedWindow owner(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                                            nullptr, nullptr, nullptr));
    // Its list's height is the program's business; only the field counts.
    const OwnedWindow replica(
        CreateWindowExW(exStyle, L"COMBOBOX", L"", (style & ~WS_VISIBLE) | WS_CHILD, 0, 0,
                        boxRect.right - boxRect.left, 200, owner.Get(), nullptr, nullptr, nullptr));
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    RECT replicaRect{};
    if (!replica || !GetComboBoxInfo(replica.Get(), &info) ||
        !GetWindowRect(replica.Get(), &replicaRect))
        return Fail("no drop-down list to measure the drive box by");
    const auto onScreen = [&](RECT r) {
        const LONG belowBottom = replicaRect.bottom - replicaRect.top - r.bottom;
        return RECT{boxRect.left + r.left, boxRect.top + r.top, boxRect.left + r.right,
                    boxRect.bottom - belowBottom};
    };
    PrintRect(onScreen(info.rcItem));
    PrintRect(onScreen(info.rcButton));
    std::printf("%s\n", WindowFinder::TextOf(box).c_str());
    return 0;
}

// The control named on the command line; an unknown name is a usage error.
HWND NamedControl(HWND main, const char* name, std::string* why) {
    const auto role = ProgramDriver::RoleNamed(name);
    if (!role) {
        *why = std::string("no control is named ") + name + " (vantrel-driver controls lists them)";
        return nullptr;
    }
    HWND control = ProgramDriver::ControlOf(main, *role);
    if (!control) *why = std::string("the main window has no ") + name;
    return control;
}

int PrintVerdict(HWND main) {
    using namespace ProgramDriver;
    const char* kResultNames[] = {"cpu", "memory", "video", "disk"};
    PrintLine("verdict", TextAt(main, kVerdictLabel));
    for (int i = 0; i < 4; ++i) PrintLine(kResultNames[i], TextAt(main, kResultLabels[i]));
    // Only a game that recommends values has the line below the verdict.
    HWND recommendation = ControlOf(main, kRecommendationLabel);
    if (recommendation && IsWindowVisible(recommendation))
        PrintLine("recommendation", TextAt(main, kRecommendationLabel));
    return 0;
}

// A line break in a name is printed as "\n", so that each object keeps one line.
std::string OnOneLine(const std::string& text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\r' || text[i] == '\n')
            line += "\\n";
        else
            line += text[i];
    }
    return line;
}

void PrintHeard(const std::string& what, const AccessibleReading::Heard& heard) {
    if (!heard.read) {
        std::printf("%s|none|||\n", what.c_str());
        return;
    }
    std::printf("%s|%s|%s|%s|%s\n", what.c_str(), heard.role.c_str(), OnOneLine(heard.name).c_str(),
                OnOneLine(heard.value).c_str(), heard.unavailable ? "unavailable" : "");
}

// Every control of the main window, shown or hidden, by role.
int PrintAccessibleControls(HWND main) {
    const win::ComApartment com;
    for (int role = 0; role < kMainWindowRoleCount; ++role) {
        HWND control = ProgramDriver::ControlOf(main, static_cast<MainWindowRole>(role));
        if (!control) continue;
        PrintHeard(kMainWindowRoleNames[role], AccessibleReading::Read(control));
    }
    HWND list = ProgramDriver::ControlOf(main, kGameList);
    if (list)
        for (const AccessibleReading::Heard& item : AccessibleReading::ReadItems(list))
            PrintHeard("GameList.item", item);
    return 0;
}

void PrintDescendants(HWND parent) {
    for (HWND child : WindowFinder::Children(parent)) {
        PrintHeard("child", AccessibleReading::Read(child));
        PrintDescendants(child);
    }
}

// The other form and, while it still shows, the main window's step buttons,
// which it holds: the splash and the scanning window do not stay long, and
// each object read from another process takes a while.
int PrintAccessibleForm(int seconds) {
    HWND form = ProgramDriver::WaitForOtherForm(seconds);
    if (!form) return Fail("no other form of the program appeared");
    const win::ComApartment com;
    PrintHeard("form", AccessibleReading::Read(form));
    PrintDescendants(form);
    DWORD pid = 0;
    GetWindowThreadProcessId(form, &pid);
    if (HWND main = ProgramDriver::MainWindowOf(pid))
        for (MainWindowRole role : ProgramDriver::kStepButtons)
            if (HWND button = ProgramDriver::ControlOf(main, role))
                PrintHeard(kMainWindowRoleNames[role], AccessibleReading::Read(button));
    // Whether it still showed when the reading ended: a form gone meanwhile
    // answers part of it as a window that is no more.
    std::printf("still|%s\n", IsWindowVisible(form) ? "shown" : "gone");
    return 0;
}

// The caret blinks: a picture of the page compared pixel for pixel with
// another leaves out its place.
int PrintCaret(HWND main) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(main, nullptr);
    if (!GetGUIThreadInfo(thread, &info) || !info.hwndCaret || IsRectEmpty(&info.rcCaret)) {
        std::printf("none\n");
        return 0;
    }
    RECT caret = info.rcCaret;
    MapWindowPoints(info.hwndCaret, main, reinterpret_cast<POINT*>(&caret), 2);
    std::printf("%ld %ld %ld %ld\n", caret.left, caret.top, caret.right - caret.left,
                caret.bottom - caret.top);
    return 0;
}

}  // namespace

int main() {
    using namespace ProgramDriver;
    const std::vector<std::string> arguments = Arguments();
    const int argc = static_cast<int>(arguments.size());
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "wait-main" && argc == 3) {
        HWND main = WaitForMainWindow(std::atoi(argv[2]));
        if (!main)
            return Fail(std::string("the main window did not appear within ") + argv[2] + " s");
        RECT rect;
        GetWindowRect(main, &rect);
        std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top);
        return 0;
    }
    if (command == "wait-window" && argc == 5) {
        HWND window =
            WaitForWindowOfSize(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
        if (!window) return Fail("no window of that size appeared");
        return PrintWindowPlace(window);
    }
    if (command == "wait-form" && argc == 3) {
        HWND form = WaitForOtherForm(std::atoi(argv[2]));
        if (!form) return Fail("no other form of the program appeared");
        return PrintWindowPlace(form);
    }
    if (command == "dpi" && argc == 2) return PrintDpi();
    if (command == "clipboard" && argc == 2) return PrintClipboard();
    if (command == "code-page" && argc == 2) {
        std::printf("%u\n", GetACP());
        return 0;
    }
    if (command == "set-clipboard" && argc == 3) return SetClipboard(argv[2]);
    if (command == "accessible-form" && argc == 3) return PrintAccessibleForm(std::atoi(argv[2]));

    HWND main = WaitForMainWindow(kMainWaitSeconds);
    if (!main) return Fail("no main window");
    Outcome outcome{true, {}};
    if (command == "close-main" && argc == 2) {
        HWND close = ControlOf(main, kCloseButton);
        if (!close) return Fail("no close button");
        WindowFinder::PressButton(close);
    } else if (command == "search" && argc == 3) {
        outcome = Search(main, argv[2]);
    } else if (command == "step" && argc == 3) {
        outcome = Step(main, std::atoi(argv[2]));
    } else if (command == "controls" && argc == 2) {
        return PrintControls(main);
    } else if (command == "page" && argc == 2) {
        std::printf("%d\n", ShownStep(main));
    } else if (command == "drive-box" && argc == 2) {
        return PrintDriveBox(main);
    } else if (command == "text" && argc == 3) {
        std::string why;
        HWND child = NamedControl(main, argv[2], &why);
        if (!child) return Fail(why);
        std::printf("%s\n", WindowFinder::TextOf(child).c_str());
    } else if (command == "focus" && argc == 2) {
        const auto focused = FocusedRole(main);
        std::printf("%s\n", focused ? kMainWindowRoleNames[*focused] : "none");
    } else if (command == "error-box" && argc == 3) {
        HWND box = WaitForErrorBox(main, std::atoi(argv[2]));
        if (!box) return Fail("no error box");
        std::printf("%s\n", ErrorBoxText(box).c_str());
    } else if (command == "wait-text" && argc == 4) {
        std::string why;
        if (!NamedControl(main, argv[2], &why)) return Fail(why);
        const std::string text = WaitForTextAt(main, *RoleNamed(argv[2]), std::atoi(argv[3]));
        if (text.empty()) return Fail(std::string("no text in ") + argv[2]);
        std::printf("%s\n", text.c_str());
    } else if (command == "tooltip" && argc == 3) {
        HWND tip = WaitForTooltip(main, std::atoi(argv[2]));
        if (!tip) return Fail(std::string("no tooltip showed within ") + argv[2] + " s");
        RECT rect;
        GetWindowRect(tip, &rect);
        std::printf("%ld %ld %ld %ld\n%s\n", rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, WindowFinder::TextOf(tip).c_str());
    } else if (command == "caret" && argc == 2) {
        return PrintCaret(main);
    } else if (command == "accessible" && argc == 2) {
        return PrintAccessibleControls(main);
    } else if (command == "win-events" && argc == 3) {
        DWORD pid = 0;
        GetWindowThreadProcessId(main, &pid);
        const win::ComApartment com;
        AccessibleReading::PrintWinEvents(pid, std::atoi(argv[2]));
        return 0;
    } else if (command == "check" && argc == 3) {
        outcome = Search(main, argv[2]);
        if (outcome.done) outcome = Step(main, 2);
        if (outcome.done) outcome = Step(main, 3);
        if (outcome.done) return PrintVerdict(main);
    } else {
        return Usage();
    }
    return outcome.done ? 0 : Fail(outcome.error);
}
