/*
 * Tests FindLoneScrollBar, which finds a window's scroll bar only when it fills the whole frame
 * outside the client area. It also tests DrawThemedScrollBar, which draws that bar into another
 * DC. ScrollingWindow builds each host window: a borderless topmost popup scrolled over 100 lines.
 * The drawing test paints the real window first, then compares the off-screen drawing pixel by
 * pixel with what the screen shows. Where no scroll bar theme is open, the drawing must report
 * failure and leave the target untouched.
 */
#include "win/themed_scroll_bar.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "win/gdi.h"
// After windows.h.
#include <uxtheme.h>

namespace {

constexpr wchar_t kHostClass[] = L"WinScrollBarTestHost";

// A plain window at the top, scrolled over 100 lines of which `page` show.
HWND ScrollingWindow(DWORD style, int width, int height, int page = 20, int position = 0) {
    // The class is registered once, on the first call. Later calls reuse the stored result.
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = kHostClass;
        return RegisterClassW(&wc) != 0;
    }();
    if (!registered) return nullptr;
    // A topmost popup has no caption or border, so nothing else covers it when its screen pixels
    // are copied.
    HWND hwnd =
        CreateWindowExW(WS_EX_TOPMOST, kHostClass, L"", WS_POPUP | WS_VISIBLE | style, 50, 50,
                        width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) return nullptr;
    // The range is 0 to 99, i.e. 100 lines. `page` of them are visible and `position` is the first
    // one shown.
    const SCROLLINFO info{sizeof(SCROLLINFO),
                          SIF_RANGE | SIF_PAGE | SIF_POS,
                          0,
                          99,
                          static_cast<UINT>(page),
                          position,
                          0};
    // Scroll info is set only for the bars the style asks for.
    if (style & WS_VSCROLL) SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
    if (style & WS_HSCROLL) SetScrollInfo(hwnd, SB_HORZ, &info, TRUE);
    return hwnd;
}

bool HasScrollBarStyle(HWND window) {
    // A null theme means no visual style for scroll bars.
    HTHEME theme = OpenThemeData(window, L"SCROLLBAR");
    if (theme) CloseThemeData(theme);
    return theme != nullptr;
}

// Only a bar that is the whole frame, in its plain state, is one to draw.
TEST(LoneScrollBar, IsFoundOnlyWhereTheBarIsTheWholeFrame) {
    const struct {
        const char* window;
        DWORD style;
        bool disabled;
        bool found;
    } cases[] = {
        {"a vertical bar alone", WS_VSCROLL, false, true},
        {"no bar", 0, false, false},
        {"a border as well", WS_VSCROLL | WS_BORDER, false, false},
        {"a horizontal bar as well", WS_VSCROLL | WS_HSCROLL, false, false},
        {"a disabled window", WS_VSCROLL, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // At 120 x 90 with only a vertical bar, the bar runs from the client area's right edge to
        // x = 120, over the full 90-pixel height.
        HWND window = ScrollingWindow(c.style, 120, 90);
        ASSERT_NE(window, nullptr);
        if (c.disabled) EnableWindow(window, FALSE);
        const auto lone = win::FindLoneScrollBar(window);
        EXPECT_EQ(lone.has_value(), c.found);
        if (lone) {
            RECT client{};
            GetClientRect(window, &client);
            EXPECT_EQ(lone->bar.left, client.right);
            EXPECT_EQ(lone->bar.top, 0);
            EXPECT_EQ(lone->bar.right, 120);
            EXPECT_EQ(lone->bar.bottom, 90);
            // The arrow height is the system's, but at most 45, half of the bar's 90 pixels.
            EXPECT_EQ(lone->arrow, std::min(GetSystemMetrics(SM_CYVSCROLL), 45));
        }
        DestroyWindow(window);
    }
}

// Drawn off screen, the bar is what the system paints on the screen for it:
// at the top, with its thumb in the middle (a track on either side), and
// with a long thumb. Without a visual style nothing is drawn and the caller
// is told.
TEST(ThemedScrollBar, DrawsWhatTheSystemPaintsForTheBar) {
    const struct {
        const char* state;
        int page;
        int position;
    } cases[] = {{"at the top", 20, 0}, {"in the middle", 20, 40}, {"long thumb", 80, 0}};
    constexpr int kWidth = 100, kHeight = 120;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        HWND window = ScrollingWindow(WS_VSCROLL, kWidth, kHeight, c.page, c.position);
        ASSERT_NE(window, nullptr);
        // RDW_FRAME with RDW_UPDATENOW paints the non-client bar at once, so the screen holds it
        // before the copy below.
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
        const auto lone = win::FindLoneScrollBar(window);
        ASSERT_TRUE(lone.has_value());
        const RECT& bar = lone->bar;
        const int width = bar.right - bar.left, height = bar.bottom - bar.top;

        // The target is window-sized, so the bar is drawn at its own window coordinates. A new
        // section starts all zero.
        win::DibSection drawn(kWidth, kHeight);
        win::MemoryDc dc(nullptr);
        ASSERT_TRUE(drawn && dc);
        bool told = false;
        {
            const win::SelectedObject selected(dc.Get(), drawn.Get());
            told = win::DrawThemedScrollBar(window, dc.Get(), *lone);
            // GdiFlush runs before the selection ends, so the bits are complete when they are
            // read.
            GdiFlush();
        }
        if (!HasScrollBarStyle(window)) {
            EXPECT_FALSE(told);
            EXPECT_TRUE(std::all_of(drawn.Bits(), drawn.Bits() + kWidth * kHeight,
                                    [](std::uint32_t p) { return p == 0; }))
                << "drawn without a visual style";
            DestroyWindow(window);
            continue;
        }
        EXPECT_TRUE(told);
        // A DC for the whole window, not just the client area, so bar coordinates relative to the
        // window address the same pixels.
        const win::WindowDc screen = win::WindowDc::Whole(window);
        const win::DibSection shown =
            win::CopyOfArea(screen.Get(), bar.left, bar.top, width, height);
        ASSERT_TRUE(shown);
        int differing = 0;
        // Only the RGB bytes are compared; the alpha byte is masked off.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((drawn.Pixel(bar.left + x, bar.top + y) & 0xFFFFFF) !=
                    (shown.Pixel(x, y) & 0xFFFFFF))
                    ++differing;
        EXPECT_EQ(differing, 0);
        DestroyWindow(window);
    }
}

}  // namespace
