// The procedures a layered window gives its adopted children, and the caret

#include "skin/callback_guard.h"
// blink. A child's look change recomposes the whole window, since the child
// reaches the screen only as pixels of the window's surface.
#include "skin/caret_focus.h"
#include "skin/layered_adoption.h"
#include "skin/png_window.h"
#include "skin/property_bag.h"

namespace skin {
namespace {

void Recompose(HWND child) {
    PngWindow::ComposeSurface(GetParent(child), PngWindow::ComposeMode::Present);
}

void SetDrawStateAndRecompose(HWND child, DrawStateValue state) {
    SetProperty(child, Property::DrawState, state);
    Recompose(child);
}

void OnButtonMessage(HWND child, UINT message, WPARAM wParam) {
    const std::intptr_t state = GetProperty(child, Property::DrawState);
    switch (message) {
        case WM_MOUSEMOVE:
            if (state == kHover || state == kPressed) return;
            {
                TRACKMOUSEEVENT track{};
                track.cbSize = sizeof track;
                track.dwFlags = TME_LEAVE;
                track.hwndTrack = child;
                TrackMouseEvent(&track);
            }
            SetDrawStateAndRecompose(child, kHover);
            return;
        case WM_MOUSELEAVE:
            SetDrawStateAndRecompose(child, kNormal);
            return;
        case WM_LBUTTONDOWN:
            SetDrawStateAndRecompose(child, kPressed);
            return;
        case WM_LBUTTONUP:
            SetDrawStateAndRecompose(child, state == kPressed ? kHover : kNormal);
            return;
        case WM_ENABLE:
            SetDrawStateAndRecompose(child, wParam ? kNormal : kDisabled);
            return;
        default:
            return;
    }
}

bool ChangesEditLook(UINT message) {
    switch (message) {
        case WM_CHAR:
        case WM_IME_CHAR:
        case WM_SETTEXT:
        case WM_CUT:
        case WM_PASTE:
        case WM_KEYDOWN:
        case WM_LBUTTONUP:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            return true;
        default:
            return false;
    }
}

}  // namespace

CaretFocusRecord& CaretFocus() {
    static CaretFocusRecord record;
    return record;
}

void ForgetCaretFocusOf(HWND window) {
    CaretFocusRecord& focus = CaretFocus();
    if (focus.window == window) {
        focus.window = nullptr;
        focus.edit = nullptr;
    }
    if (focus.surfaceWindow == window) {
        focus.surface = LayeredSurface();
        focus.surfaceWindow = nullptr;
    }
}

CaretFocusView CurrentCaretFocus() {
    const CaretFocusRecord& focus = CaretFocus();
    return CaretFocusView{focus.window, focus.edit, focus.surface ? &focus.surface : nullptr,
                          focus.phase};
}

void CALLBACK PngWindow::CaretTimerProc(HWND window, UINT, UINT_PTR timerId, DWORD) {
    GuardCallback([&] {
        CaretFocusRecord& focus = CaretFocus();
        if (timerId != kCaretTimerId || !window || window != focus.window || !focus.edit ||
            !focus.surface || focus.surfaceWindow != window)
            return;
        focus.phase = 1 - focus.phase;
        // The kept surface never holds the caret: it is drawn into the picture only.
        PresentSurface(window, focus.surface, focus.phase != 0);
    });
}

LRESULT CALLBACK PngWindow::LayeredButtonProc(HWND child, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    return GuardMessage(child, message, wParam, lParam, [&]() -> LRESULT {
        if (message == WM_NCDESTROY) return ReleaseAdoptedChild(child, message, wParam, lParam);
        OnButtonMessage(child, message, wParam);
        return CallAdoptedChildPrevious(child, message, wParam, lParam);
    });
}

LRESULT CALLBACK PngWindow::LayeredPictureProc(HWND child, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    return GuardMessage(child, message, wParam, lParam, [&]() -> LRESULT {
        if (message == WM_NCDESTROY) return ReleaseAdoptedChild(child, message, wParam, lParam);
        return CallAdoptedChildPrevious(child, message, wParam, lParam);
    });
}

LRESULT CALLBACK PngWindow::LayeredEditProc(HWND child, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    return GuardMessage(child, message, wParam, lParam, [&]() -> LRESULT {
        if (message == WM_NCDESTROY) return ReleaseAdoptedChild(child, message, wParam, lParam);
        CaretFocusRecord& focus = CaretFocus();
        if (message == WM_SETFOCUS) {
            focus.phase = 0;
            focus.window = GetParent(child);
            focus.edit = child;
        } else if (message == WM_KILLFOCUS) {
            focus.edit = nullptr;
            focus.window = nullptr;
        }
        const LRESULT result = CallAdoptedChildPrevious(child, message, wParam, lParam);
        // After the previous procedure, so the surface shows the new text,
        // selection or caret position.
        if (ChangesEditLook(message)) Recompose(child);
        return result;
    });
}

}  // namespace skin
