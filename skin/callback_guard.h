#pragma once
#include <windows.h>

#include "skin/png_control.h"

// Windows calls the skin's procedures and timer callbacks through frames of
// its own, which no exception may cross. The skin reports nothing to anyone:
// whatever was thrown (in practice, memory refused), the message goes on
// where the procedure would have passed it, which also validates a paint so
// it does not come back forever, and a timer tick is dropped.
namespace skin {

// After a throw the message goes to `previous`: DefSubclassProc for a
// subclass, the adopted child's former procedure for a layered child.
template <typename Previous, typename Body>
LRESULT GuardMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Previous previous,
                     Body body) noexcept {
    try {
        return body();
    } catch (...) {
    }
    try {
        return previous(window, message, wParam, lParam);
    } catch (...) {
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// For a procedure hooked with PngControl::HookWindowProc, or a class's own:
// after a throw the message goes to the procedure the window had before the
// hook, else to the default one. A hooked button still behaves as a button.
template <typename Body>
LRESULT GuardMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Body body) noexcept {
    return GuardMessage(window, message, wParam, lParam, PngControl::CallPreviousProc, body);
}

template <typename Body>
void GuardCallback(Body body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

}  // namespace skin
