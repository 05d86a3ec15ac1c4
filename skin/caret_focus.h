#pragma once
#include <windows.h>

// The process-wide record of the focused text box of a layered window, used
// by the composing, the child procedures and the blink timer.
namespace skin {

struct CaretFocusRecord {
    HWND window = nullptr;  // the layered window whose text box has the focus
    HWND edit = nullptr;    // that text box
    int phase = 0;          // 1 while the caret line is drawn
};

CaretFocusRecord& CaretFocus();
// Drops the record's hold on the window, which is going away.
void ForgetCaretFocusOf(HWND window);

}  // namespace skin
