#pragma once
#include <windows.h>

#include "skin/layered_surface.h"

// The process-wide record of the focused text box of a layered window, used
// by the composing, the child procedures and the blink timer.
namespace skin {

struct CaretFocusRecord {
    HWND window = nullptr;  // the layered window whose text box has the focus
    HWND edit = nullptr;    // that text box
    // The last surface composed for the focus window, presented again with and
    // without the caret at each tick; surfaceWindow is the window it shows.
    LayeredSurface surface;
    HWND surfaceWindow = nullptr;
    int phase = 0;  // 1 while the caret line is drawn
};

CaretFocusRecord& CaretFocus();
// Drops everything the record holds for the window, which is going away.
void ForgetCaretFocusOf(HWND window);

}  // namespace skin
