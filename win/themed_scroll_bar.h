#pragma once
#include <windows.h>

#include <optional>

// A window's vertical scroll bar drawn from the visual style the system draws
// scroll bars with. Wine's WM_PRINT leaves a window's frame out, and with it
// the bar; where the bar is the whole frame, this draws it in its place.
namespace win {

// The bar, in the window's own coordinates, where it is the whole of the
// window's frame (no border, no other bar) and in its plain state: enabled,
// nothing pressed, the thumb between its arrows.
struct LoneScrollBar {
    RECT bar;
    int arrow;  // each arrow's height
    SCROLLBARINFO info;
};

// Nothing for any other window or state.
std::optional<LoneScrollBar> FindLoneScrollBar(HWND window);
// Draws the bar into `dc`, whose origin is the window's: its arrows, the
// track on either side of the thumb, the thumb and the thumb's grip where it
// fits. False without a visual style, or where a part failed to draw.
bool DrawThemedScrollBar(HWND window, HDC dc, const LoneScrollBar& lone);

}  // namespace win
