#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Finding and working the program's windows from another process, the way
// an outside observer sees them.
namespace WindowFinder {

struct TopLevel {
    HWND hwnd;
    std::string title;
    std::string className;
    RECT rect;
    bool visible;
};

// Top-level windows of the process (every process when pid is 0).
std::vector<TopLevel> TopLevelWindows(DWORD pid);
// Text of any window in UTF-8, also of another process (WM_GETTEXT crosses
// processes).
std::string TextOf(HWND hwnd);
std::string ClassOf(HWND hwnd);
// The direct child with that window ID; nullptr if none.
HWND ChildWithId(HWND parent, int id);
// A window's rectangle in another window's client coordinates.
RECT RectIn(HWND window, HWND parent);
std::vector<HWND> Children(HWND parent);
// A button press that does not wait for the handler to finish, since the
// handler may end the process or open a modal box.
void PressButton(HWND button);

}  // namespace WindowFinder
