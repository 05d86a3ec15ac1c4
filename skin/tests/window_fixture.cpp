/*
 * Gives the skin tests real Win32 windows and helpers. One parent class is registered per process.
 * Its procedure paints kParentBackground on WM_ERASEBKGND and counts WM_COMMAND notifications into
 * one shared log, which CreateTestParent zeroes on every creation. Pump drains the queue so that
 * paints land before ShownPixel reads the screen. The fixture starts the library and then makes
 * one parent for each test.
 */
#include "skin/tests/window_fixture.h"

#include <cstdlib>
#include <vector>

#include "skin/skin_library.h"

namespace skin_test {
namespace {

constexpr wchar_t kParentClass[] = L"SkinTestParent";
// Shared by every parent; it holds only the counts since the latest CreateTestParent.
ParentLog parentLog;

LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: {
            RECT rect;
            GetClientRect(hwnd, &rect);
            HBRUSH brush = CreateSolidBrush(kParentBackground);
            FillRect(reinterpret_cast<HDC>(wParam), &rect, brush);
            DeleteObject(brush);
            // Nonzero tells Windows the background is erased.
            return 1;
        }
        case WM_COMMAND:
            ++parentLog.commands;
            if (HIWORD(wParam) == BN_CLICKED) ++parentLog.clicks;
            if (HIWORD(wParam) == BN_DOUBLECLICKED) ++parentLog.doubleClicks;
            // Every command is counted, and clicks and double-clicks are also counted by
            // notification code.
            return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterParentClass() {
    // The static initialiser registers the class once; a failed registration is not retried and
    // shows up as a null window.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = ParentProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kParentClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

}  // namespace

HWND CreateTestParent(int x, int y, int width, int height, HWND owner) {
    RegisterParentClass();
    parentLog = {};
    const DWORD style = (owner ? WS_CHILD : WS_POPUP) | WS_VISIBLE | WS_CLIPCHILDREN;
    HWND hwnd = CreateWindowExW(0, kParentClass, L"", style, x, y, width, height, owner, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    // Only a top-level parent is brought to the front; a child follows its owner.
    if (hwnd && !owner) SetForegroundWindow(hwnd);
    Pump();
    return hwnd;
}

ParentLog& LastParentLog() {
    return parentLog;
}

WNDPROC TestParentProc() {
    return ParentProc;
}

void Pump() {
    // Three rounds with a short sleep each let messages posted during dispatch, such as paints, be
    // handled too.
    for (int round = 0; round < 3; ++round) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(1);
    }
}

COLORREF ShownPixel(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

// Each channel is compared on its own: RGB(10,20,30) and RGB(12,17,30) are near at tolerance 3 but
// not at 2.
bool Near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

win::gdiplus::Image SolidImage(int width, int height, std::uint32_t argb) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, argb);
    win::gdiplus::Image borrowed;
    win::gdiplus::GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppARGB,
                                            reinterpret_cast<BYTE*>(pixels.data()),
                                            reinterpret_cast<Gdiplus::GpBitmap**>(borrowed.Out()));
    // A clone owns its pixels; the bitmap above only borrows the vector's.
    win::gdiplus::Image image;
    if (borrowed) win::gdiplus::GdipCloneImage(borrowed.Get(), image.Out());
    return image;
}

void TestParentFixture::SetUp() {
    skin::InitSkinLibrary();
    parent_ = CreateTestParent(40, 40, 200, 150);
    ASSERT_NE(parent_, nullptr);
}

void TestParentFixture::TearDown() {
    DestroyWindow(parent_);
}

}  // namespace skin_test
