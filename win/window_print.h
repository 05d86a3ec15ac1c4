#pragma once
#include <windows.h>

#include <vector>

// A tree of windows printed onto one page off screen (WM_PRINT), each window
// where it lies and as the screen stacks them. The system's printing reaches
// no child, hence the walk.
namespace win {

// Each visible child of `parent`, the lowest in the stacking order first,
// prints itself, then its own children over it. The page's coordinates are
// `root`'s client area's; each window draws only within its rectangle, its
// region where it has one, and `within` (null: anywhere). The windows whose
// frame the page holds are added to `framed`: Wine's printing leaves frames
// out, and a scroll bar that is a window's whole frame is drawn in its place
// from the visual style where there is one.
void PrintChildWindows(HWND root, HWND parent, HDC page, HRGN within, std::vector<HWND>& framed);
// The window itself, then its children, as above.
void PrintWindowTree(HWND root, HWND window, HDC page, HRGN within, std::vector<HWND>& framed);

}  // namespace win
