#include "win/window_print.h"

#include <algorithm>
#include <optional>

#include "win/gdi.h"
#include "win/themed_scroll_bar.h"

namespace win {
namespace {

bool HasVisibleStyle(HWND hwnd) {
    return (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The window's rectangle in the root's client coordinates, which are the
// page's.
RECT RectInRoot(HWND hwnd, HWND root) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    MapWindowPoints(nullptr, root, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Where the window may draw on the page: its rectangle, cut to its region
// where it has one (the game list is cut around the drive box), within
// `within`, its parent's share.
Region ShareOfPage(HWND hwnd, const RECT& rect, HRGN within) {
    Region share(CreateRectRgnIndirect(&rect));
    Region shape(CreateRectRgn(0, 0, 0, 0));
    if (!share || !shape) return share;
    if (GetWindowRgn(hwnd, shape.Get()) != ERROR) {
        OffsetRgn(shape.Get(), rect.left, rect.top);
        CombineRgn(share.Get(), share.Get(), shape.Get(), RGN_AND);
    }
    if (within) CombineRgn(share.Get(), share.Get(), within, RGN_AND);
    return share;
}

// The page's pixels under the bar, to tell afterwards whether a printing
// drew there.
DibSection CopyOfBar(HDC page, const RECT& bar) {
    return CopyOfArea(page, bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top);
}

bool SamePixels(const DibSection& a, const DibSection& b) {
    return a && b && a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Bits(), a.Bits() + a.Width() * a.Height(), b.Bits());
}

}  // namespace

// A list's scroll bar, which is all of its frame, is drawn here where the
// printing left it out, so that the page holds it and the showing need not
// have the frame painted on the screen after the copy (a picture without the
// bar, and 2 to 3 ms under Wine).
void PrintWindowTree(HWND root, HWND window, HDC page, HRGN within, std::vector<HWND>& framed) {
    const RECT rect = RectInRoot(window, root);
    const Region share = ShareOfPage(window, rect, within);
    if (!share) return;
    const int saved = SaveDC(page);
    SelectClipRgn(page, share.Get());
    SetViewportOrgEx(page, rect.left, rect.top, nullptr);
    const std::optional<LoneScrollBar> lone = FindLoneScrollBar(window);
    const DibSection beneath = lone ? CopyOfBar(page, lone->bar) : DibSection();
    SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(page), PRF_NONCLIENT);
    bool barLeftOut = false;
    if (beneath) {
        barLeftOut = SamePixels(beneath, CopyOfBar(page, lone->bar));
        if (!barLeftOut) framed.push_back(window);
    }
    // The client area at its own origin, inside the borders.
    POINT client{0, 0};
    MapWindowPoints(window, root, &client, 1);
    SetViewportOrgEx(page, client.x, client.y, nullptr);
    SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(page), PRF_ERASEBKGND | PRF_CLIENT);
    // The client's printing may erase beyond the client area: the bar last.
    SetViewportOrgEx(page, rect.left, rect.top, nullptr);
    if (barLeftOut && DrawThemedScrollBar(window, page, *lone)) framed.push_back(window);
    RestoreDC(page, saved);
    PrintChildWindows(root, window, page, share.Get(), framed);
}

void PrintChildWindows(HWND root, HWND parent, HDC page, HRGN within, std::vector<HWND>& framed) {
    HWND top = GetWindow(parent, GW_CHILD);
    if (!top) return;
    for (HWND child = GetWindow(top, GW_HWNDLAST); child; child = GetWindow(child, GW_HWNDPREV))
        if (HasVisibleStyle(child)) PrintWindowTree(root, child, page, within, framed);
}

}  // namespace win
