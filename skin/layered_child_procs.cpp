// The procedures a layered window gives its adopted children, and the caret
// blink. A child's look change recomposes the window where the child is, since
// the child reaches the screen only as pixels of the window's surface.
#include "skin/callback_guard.h"
#include "skin/caret_focus.h"
#include "skin/kept_surface.h"
#include "skin/layered_adoption.h"
#include "skin/layered_render.h"
#include "skin/png_window.h"
#include "skin/property_bag.h"

namespace skin {
namespace {

// Recomposes the child's rectangle in the parent, the layered window, through ChildArea, so the
// extra pixel where a text box's border runs is included.
void Recompose(HWND child) {
    HWND window = GetParent(child);
    PngWindow::RecomposeArea(window, ChildArea(window, child));
}

// The state is stored before recomposing, so the redraw reads the new state when it picks the
// button's image.
void SetDrawStateAndRecompose(HWND child, DrawStateValue state) {
    SetProperty(child, Property::DrawState, state);
    Recompose(child);
}

// Only changes the button's look; the caller still passes every message on to the previous
// procedure.
void OnButtonMessage(HWND child, UINT message, WPARAM wParam) {
    const std::intptr_t state = GetProperty(child, Property::DrawState);
    switch (message) {
        case WM_MOUSEMOVE:
            // Already hovered or pressed: no recomposition and no new leave tracking on each move,
            // so tracking is armed once per entry of the cursor.
            if (state == kHover || state == kPressed) return;
            {
                // Asks for one WM_MOUSELEAVE when the cursor leaves, which puts the button back to
                // normal.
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
            // A release after a press leaves the cursor over the button, so pressed becomes hover;
            // from any other state it becomes normal.
            SetDrawStateAndRecompose(child, state == kPressed ? kHover : kNormal);
            return;
        case WM_ENABLE:
            // A non-zero wParam of WM_ENABLE means enabled.
            SetDrawStateAndRecompose(child, wParam ? kNormal : kDisabled);
            return;
        default:
            return;
    }
}

// The messages after which a text box's text, selection, caret position or focus can look
// different; any other message recomposes nothing.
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

// One record for the whole process, shared by every layered window: the window and text box
// holding focus and the caret's blink phase.
CaretFocusRecord& CaretFocus() {
    static CaretFocusRecord record;
    return record;
}

// Clears the record only when it names this window, leaving another window's focus alone.
void ForgetCaretFocusOf(HWND window) {
    CaretFocusRecord& focus = CaretFocus();
    if (focus.window == window) {
        focus.window = nullptr;
        focus.edit = nullptr;
    }
}

// The surface is null when no window has focus or that window keeps no surface.
CaretFocusView CurrentCaretFocus() {
    const CaretFocusRecord& focus = CaretFocus();
    const KeptSurface* kept = focus.window ? FindKeptSurface(focus.window) : nullptr;
    return CaretFocusView{focus.window, focus.edit, kept ? &kept->Surface() : nullptr, focus.phase};
}

void CALLBACK PngWindow::CaretTimerProc(HWND window, UINT, UINT_PTR timerId, DWORD) {
    GuardCallback([&] {
        CaretFocusRecord& focus = CaretFocus();
        // Ticks of other timers, or of a window that has lost focus or has no focused text box,
        // present nothing.
        if (timerId != kCaretTimerId || !window || window != focus.window || !focus.edit) return;
        const KeptSurface* kept = FindKeptSurface(window);
        if (!kept) return;
        // The phase alternates 0, 1, 0, and so on; a non-zero phase draws the caret.
        focus.phase = 1 - focus.phase;
        // The kept surface never holds the caret: it is drawn into the picture only.
        PresentSurface(window, kept->Surface(), focus.phase != 0);
    });
}

LRESULT CALLBACK PngWindow::LayeredButtonProc(HWND child, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    return GuardMessage(child, message, wParam, lParam, CallAdoptedChildPrevious, [&]() -> LRESULT {
        if (message == WM_NCDESTROY) return ReleaseAdoptedChild(child, message, wParam, lParam);
        OnButtonMessage(child, message, wParam);
        return CallAdoptedChildPrevious(child, message, wParam, lParam);
    });
}

// A picture box has no state of its own to track, so only its destruction is handled here.
LRESULT CALLBACK PngWindow::LayeredPictureProc(HWND child, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    return GuardMessage(child, message, wParam, lParam, CallAdoptedChildPrevious, [&]() -> LRESULT {
        if (message == WM_NCDESTROY) return ReleaseAdoptedChild(child, message, wParam, lParam);
        return CallAdoptedChildPrevious(child, message, wParam, lParam);
    });
}

LRESULT CALLBACK PngWindow::LayeredEditProc(HWND child, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    return GuardMessage(child, message, wParam, lParam, CallAdoptedChildPrevious, [&]() -> LRESULT {
        if (message == WM_NCDESTROY) return ReleaseAdoptedChild(child, message, wParam, lParam);
        CaretFocusRecord& focus = CaretFocus();
        // The phase starts at 0, so the first tick flips it to 1 and shows the caret at once.
        if (message == WM_SETFOCUS) {
            focus.phase = 0;
            focus.window = GetParent(child);
            focus.edit = child;
        } else if (message == WM_KILLFOCUS) {
            // With both cleared, later timer ticks stop presenting the caret.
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
