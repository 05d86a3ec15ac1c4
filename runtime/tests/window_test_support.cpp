/*
 * Test helpers that drive real windows of this process and read back what they show. Input helpers
 * send or post the Win32 messages of a click or key, then pump the runtime's pending events, so
 * handlers have run before they return. PixelAt and CountPixels repaint the root window raised to
 * topmost, read the screen, then lower it again. SurfacePixels copies the window's surface as it
 * stands, without painting first. Message boxes go through the runtime's hook into one vector
 * shared by the whole process.
 */
#include "runtime/tests/window_test_support.h"

#include <cstdio>

#include "runtime/testing.h"
#include "runtime/window_runtime.h"
#include "win/gdi.h"

namespace WindowTest {

std::vector<ShownMessage>& Messages() {
    // Built on first use and shared by every test; callers clear it through the returned
    // reference.
    static std::vector<ShownMessage> messages;
    return messages;
}

void RecordMessages() {
    WindowRuntime::Testing::SetMessageHook(
        [](const std::string& text, int flags, const std::string& caption) {
            Messages().push_back({text, flags, caption});
            std::fprintf(stderr, "MessageBox[%s|%d]: %s\n", caption.c_str(), flags, text.c_str());
            std::fflush(stderr);
            // The program sees IDOK as if OK had been pressed, so it goes on without a modal wait.
            return IDOK;
        });
}

void Click(HWND button) {
    SendMessageW(button, BM_CLICK, 0, 0);
    // The click runs synchronously inside SendMessageW; pumping afterwards also runs whatever its
    // handler posted.
    WindowRuntime::ProcessPendingEvents();
}

void ClickAt(HWND window, int x, int y) {
    const LPARAM at = MAKELPARAM(x, y);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(window, WM_LBUTTONUP, 0, at);
    WindowRuntime::ProcessPendingEvents();
}

void DoubleClickAt(HWND window, int x, int y) {
    const LPARAM at = MAKELPARAM(x, y);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(window, WM_LBUTTONUP, 0, at);
    // The system's own order for a double click: down, up, double-click, up.
    SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(window, WM_LBUTTONUP, 0, at);
    WindowRuntime::ProcessPendingEvents();
}

void PressKey(HWND window, UINT virtualKey) {
    // lParam 1 is a repeat count of one; on the key-up, bits 30 and 31 mark the key as down before
    // and now released.
    PostMessageW(window, WM_KEYDOWN, virtualKey, 1);
    PostMessageW(window, WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001u));
    WindowRuntime::ProcessPendingEvents();
}

namespace {

// Brings the window's whole family on top and has every pending paint done:
// the real painting path, children included.
void PaintNow(HWND window) {
    HWND root = GetAncestor(window, GA_ROOT);
    // Topmost so no other window covers the pixels read from the screen; SWP_NOACTIVATE leaves the
    // focus where it is.
    SetWindowPos(root, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(root, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    WindowRuntime::ProcessPendingEvents();
}

// Each PaintNow must be followed by this, or the window stays topmost after the read.
void EndPaintNow(HWND window) {
    SetWindowPos(GetAncestor(window, GA_ROOT), HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

COLORREF PixelAt(HWND window, int x, int y) {
    PaintNow(window);
    POINT at{x, y};
    // The pixel is read from the screen's DC, so the client point goes to screen coordinates.
    ClientToScreen(window, &at);
    const win::WindowDc screen = win::WindowDc::Client(nullptr);
    const COLORREF color = GetPixel(screen.Get(), at.x, at.y);
    EndPaintNow(window);
    return color;
}

int CountPixels(HWND window, const RECT& area, bool (*match)(COLORREF color)) {
    PaintNow(window);
    const int width = area.right - area.left, height = area.bottom - area.top;
    POINT at{area.left, area.top};
    ClientToScreen(window, &at);
    // One copy of the area, then the pixels read from memory.
    const win::WindowDc screen = win::WindowDc::Client(nullptr);
    const win::DibSection copy = win::CopyOfArea(screen.Get(), at.x, at.y, width, height);
    int count = 0;
    // A failed copy counts zero pixels.
    if (copy) {
        const auto* pixels = static_cast<const std::uint32_t*>(copy.Bits());
        for (int i = 0; i < width * height; ++i) {
            const std::uint32_t bgra = pixels[i];
            // The copy holds blue in the low byte, while COLORREF holds red there: 0x00FF8000
            // becomes RGB(255, 128, 0).
            if (match(RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF))) ++count;
        }
    }
    EndPaintNow(window);
    return count;
}

RECT ChildRect(HWND child) {
    RECT rect;
    GetWindowRect(child, &rect);
    // A null source means screen coordinates; both corners are mapped as two points.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool OwesPaint(HWND window) {
    // Depth first: the first window with a non-empty update region ends the search.
    if (GetUpdateRect(window, nullptr, FALSE)) return true;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (OwesPaint(child)) return true;
    return false;
}

std::vector<std::uint32_t> SurfacePixels(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    std::vector<std::uint32_t> pixels;
    const win::WindowDc surface = win::WindowDc::OverChildren(window);
    if (!surface) return pixels;
    // The blinking caret is hidden so that its state does not change the copy.
    HideCaret(nullptr);
    const win::DibSection copy = win::CopyOfArea(surface.Get(), 0, 0, client.right, client.bottom);
    ShowCaret(nullptr);
    if (!copy) return pixels;
    const auto* bits = static_cast<const std::uint32_t*>(copy.Bits());
    // GetClientRect's origin is 0,0, so right and bottom are the width and height; the mask drops
    // the top byte.
    for (int i = 0; i < client.right * client.bottom; ++i) pixels.push_back(bits[i] & 0xFFFFFFu);
    return pixels;
}

}  // namespace WindowTest
