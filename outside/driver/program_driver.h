#pragma once
#include <windows.h>

#include <string>

// Works the running program's main window from another process, the way a
// user would: texts typed into the search box, the step buttons pressed, the
// labels read. Each operation waits until the program has finished what the
// press started, so the next one starts from a settled window.
namespace ProgramDriver {

// Where the main window's controls sit, in its client coordinates.
struct Spot {
    int x, y;
};
inline constexpr Spot kSearchBox{154, 86};
inline constexpr Spot kSearchButton{464, 81};
inline constexpr Spot kStepButtons[] = {{51, 401}, {230, 401}, {407, 401}};
inline constexpr Spot kVerdictLabel{73, 288};
inline constexpr Spot kResultLabels[] = {{314, 101}, {314, 141}, {314, 182}, {314, 222}};
inline constexpr Spot kInfoLabels[] = {{187, 100}, {187, 144}, {187, 186},
                                       {187, 230}, {187, 271}, {187, 313}};

// The visible main window, waited for up to `seconds`; nullptr if it never shows.
HWND WaitForMainWindow(int seconds);
// The first visible top-level window of the given outer size, of any
// process, waited for up to `seconds`; nullptr if none shows.
HWND WaitForWindowOfSize(int width, int height, int seconds);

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
// The text of the main window's child at the spot ("" if there is none).
std::string TextAt(HWND main, Spot spot);
// Where the child of the main window that has the keyboard focus sits; false
// when the focus is on no child of it (the window itself, another window).
bool FocusedSpot(HWND main, Spot* spot);
// The program's error box, waited for up to `seconds` and left open;
// nullptr if none shows.
HWND WaitForErrorBox(HWND main, int seconds);
std::string ErrorBoxText(HWND box);
// Waits up to `seconds` for the child at the spot to be visible with a text.
std::string WaitForTextAt(HWND main, Spot spot, int seconds);

}  // namespace ProgramDriver
