#pragma once
#include <windows.h>

// Windows calls the skin's procedures and timer callbacks through frames of
// its own, which no exception may cross. The skin reports nothing to anyone:
// whatever was thrown (in practice, memory refused), the message gets the
// default procedure's answer, which also validates a paint so it does not
// come back forever, and a timer tick is dropped.
namespace skin {

template <typename Body>
LRESULT GuardMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Body body) noexcept {
    try {
        return body();
    } catch (...) {
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

template <typename Body>
void GuardCallback(Body body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

}  // namespace skin
