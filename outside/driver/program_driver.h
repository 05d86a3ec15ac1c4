#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "app/main_window_roles.h"

// Works the running program's main window from another process, the way a
// user would: texts typed into the search box, the step buttons pressed, the
// labels read. Each operation waits until the program has finished what the
// press started, so the next one starts from a settled window.
namespace ProgramDriver {

// The main window's controls are found by role: each one's window ID is its
// role plus one.
inline constexpr MainWindowRole kStepButtons[] = {kStep1Button, kStep2Button, kStep3Button};
// The four result lines, in the report's order.
inline constexpr MainWindowRole kResultLabels[] = {kCpuResultLabel, kMemoryResultLabel,
                                                   kVideoResultLabel, kDiskResultLabel};

// The visible main window, waited for up to `seconds`; nullptr if it never shows.
HWND WaitForMainWindow(int seconds);
// The first visible top-level window of the given outer size, of any
// process, waited for up to `seconds`; nullptr if none shows.
HWND WaitForWindowOfSize(int width, int height, int seconds);
// The program's other form on show, the splash or the scanning window: a
// visible untitled top-level window of the process, of its main window's
// class. Found whatever its size, which follows the display's scale;
// nullptr if none shows.
HWND ShownOtherForm(DWORD pid);
// The process's main window, shown or not; nullptr if it has none.
HWND MainWindowOf(DWORD pid);
// The same, of whichever process has a main window (shown or not), waited
// for up to `seconds`.
HWND WaitForOtherForm(int seconds);
// The step whose page shows (1, 2 or 3), by the controls only that page
// shows; 0 if none of them does.
int ShownStep(HWND main);

// What an operation ended in. A refusal is the program's error box: its text
// is kept and the box dismissed with OK, as the user would.
struct Outcome {
    bool done = false;
    std::string error;  // the refusal's text, or why the driver gave up
};

// Types the text into the search box and presses the search button.
Outcome Search(HWND main, const std::string& text);
// Presses step button 1, 2 or 3 and waits for its page; after step two also
// for the detection's last line and for the scanning window to close.
Outcome Step(HWND main, int step);
// The main window's control of that role; nullptr if it has none.
HWND ControlOf(HWND main, MainWindowRole role);
// The role named ("SearchBox"), if there is one of that name.
std::optional<MainWindowRole> RoleNamed(const std::string& name);
// The text of the main window's control ("" if there is none).
std::string TextAt(HWND main, MainWindowRole role);
// The control of the main window that has the keyboard focus; none when the
// focus is on no control of it (the window itself, another window).
std::optional<MainWindowRole> FocusedRole(HWND main);
// The program's error box, waited for up to `seconds` and left open;
// nullptr if none shows.
HWND WaitForErrorBox(HWND main, int seconds);
std::string ErrorBoxText(HWND box);
// A tooltip window of the program that shows, waited for up to `seconds`;
// nullptr if none shows.
HWND WaitForTooltip(HWND main, int seconds);
// Waits up to `seconds` for the control to be visible with a text.
std::string WaitForTextAt(HWND main, MainWindowRole role, int seconds);

}  // namespace ProgramDriver
