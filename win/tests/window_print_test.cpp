#include "win/window_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "win/gdi.h"

namespace {

constexpr wchar_t kColourClass[] = L"WinPrintTestColour";
constexpr COLORREF kPageColour = RGB(255, 0, 255);

// A window that erases its client area with the colour kept in its user data.
LRESULT CALLBACK ColourProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) {
        RECT client{};
        GetClientRect(hwnd, &client);
        const win::Brush brush(
            CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))));
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush.Get());
        return 1;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND ColourWindow(HWND parent, COLORREF colour, int x, int y, int width, int height,
                  DWORD style = WS_VISIBLE) {
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ColourProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kColourClass;
        return RegisterClassW(&wc) != 0;
    }();
    if (!registered) return nullptr;
    HWND hwnd = CreateWindowExW(0, kColourClass, L"", (parent ? WS_CHILD : WS_POPUP) | style, x, y,
                                width, height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (hwnd) SetWindowLongPtrW(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
    return hwnd;
}

// The page, filled with its own colour, then the root's children printed on it.
struct Page {
    explicit Page(HWND root) : pixels(kWidth, kHeight), dc(nullptr) {
        if (!pixels || !dc) return;
        const win::SelectedObject selected(dc.Get(), pixels.Get());
        const RECT all{0, 0, kWidth, kHeight};
        const win::Brush fill(CreateSolidBrush(kPageColour));
        FillRect(dc.Get(), &all, fill.Get());
        win::PrintChildWindows(root, root, dc.Get(), nullptr, framed);
        GdiFlush();
    }
    COLORREF At(int x, int y) const {
        const std::uint32_t argb = pixels.Pixel(x, y);
        return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    }
    static constexpr int kWidth = 200, kHeight = 100;
    win::DibSection pixels;
    win::MemoryDc dc;
    std::vector<HWND> framed;
};

class WindowPrintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Hidden, as a page is composed for a window not yet shown.
        root_ = ColourWindow(nullptr, RGB(0, 0, 0), 0, 0, Page::kWidth, Page::kHeight, 0);
        ASSERT_NE(root_, nullptr);
    }
    void TearDown() override { DestroyWindow(root_); }
    HWND root_ = nullptr;
};

// Each window shows on the page where the screen would show it: over the
// siblings beneath it, inside its parent and its own region, and not at all
// while hidden.
TEST_F(WindowPrintTest, EachWindowPrintsWhereItShowsOverTheOnesBeneathIt) {
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), yellow = RGB(255, 255, 0);
    HWND lower = ColourWindow(root_, red, 10, 10, 80, 60);
    ColourWindow(lower, yellow, 50, 5, 60, 10);  // reaches past its parent's right edge
    HWND upper = ColourWindow(root_, blue, 70, 50, 60, 40);
    SetWindowRgn(upper, CreateRectRgn(0, 0, 30, 40), FALSE);  // its left half
    SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ColourWindow(root_, RGB(0, 255, 0), 150, 10, 40, 30, 0);  // hidden

    const Page page(root_);
    ASSERT_TRUE(page.pixels);
    const struct {
        const char* where;
        POINT at;
        COLORREF expected;
    } cases[] = {
        {"the lower window alone", {20, 20}, red},
        {"the upper one over it", {80, 60}, blue},
        {"the upper one beside it", {85, 80}, blue},
        {"a child inside its parent", {75, 20}, yellow},
        {"a child beyond its parent", {95, 20}, kPageColour},
        {"outside a window's region", {110, 80}, kPageColour},
        {"a hidden window", {170, 20}, kPageColour},
    };
    for (const auto& c : cases) EXPECT_EQ(page.At(c.at.x, c.at.y), c.expected) << c.where;
    EXPECT_TRUE(page.framed.empty());
}

// A list-like window whose frame is its scroll bar alone: the page holds the
// bar exactly when the window is counted among those whose frame it holds,
// whether the system's printing drew the bar or the visual style did.
TEST_F(WindowPrintTest, AWindowCountsAsFramedExactlyWhenThePageHoldsItsScrollBar) {
    HWND list = ColourWindow(root_, RGB(255, 255, 255), 20, 10, 120, 80, WS_VISIBLE | WS_VSCROLL);
    const SCROLLINFO range{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 99, 20, 0, 0};
    SetScrollInfo(list, SB_VERT, &range, FALSE);
    RECT client{};
    GetClientRect(list, &client);
    ASSERT_LT(client.right, 120) << "the bar takes part of the width";

    const Page page(root_);
    ASSERT_TRUE(page.pixels);
    int barPixels = 0, pageColoured = 0;
    for (int y = 10; y < 90; ++y) {
        for (int x = 20 + client.right; x < 140; ++x) {
            ++barPixels;
            if (page.At(x, y) == kPageColour) ++pageColoured;
        }
    }
    const bool framed =
        std::find(page.framed.begin(), page.framed.end(), list) != page.framed.end();
    if (framed)
        EXPECT_EQ(pageColoured, 0) << "counted as framed, the bar not on the page";
    else
        EXPECT_EQ(pageColoured, barPixels) << "the bar on the page, not counted as framed";
    EXPECT_EQ(page.At(30, 20), RGB(255, 255, 255)) << "the client area printed";
}

}  // namespace
