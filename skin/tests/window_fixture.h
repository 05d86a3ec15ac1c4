#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

#include "win/gdiplus.h"

// Real windows for the skin tests: a parent that paints a known background in
// WM_ERASEBKGND, as the program's forms do, and counts what its children tell it.
namespace skin_test {

inline constexpr COLORREF kParentBackground = RGB(0, 160, 0);

struct ParentLog {
    int clicks = 0;
    int doubleClicks = 0;
    int commands = 0;
};

// A window of the test parent class: top-level and shown at (x, y) without
// `owner`, else a child of it.
HWND CreateTestParent(int x, int y, int width, int height, HWND owner = nullptr);
// What the test parent's own procedure saw (reset on each creation).
ParentLog& LastParentLog();
// The test parent class's procedure, for checks on subclassing.
WNDPROC TestParentProc();

// Dispatches every pending message, paints included.
void Pump();
// The pixel the window shows at (x, y) of its client area.
COLORREF ShownPixel(HWND window, int x, int y);
// Whether two colours differ by at most `tolerance` in each channel.
bool Near(COLORREF a, COLORREF b, int tolerance = 3);

// A GDI+ image of one colour (0xAARRGGBB).
win::gdiplus::Image SolidImage(int width, int height, std::uint32_t argb);

// A started library and a 200x150 test parent at (40, 40), destroyed after
// each test with whatever the test put on it.
class TestParentFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    HWND parent_ = nullptr;
};

}  // namespace skin_test
