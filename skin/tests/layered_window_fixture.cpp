/*
 * Gives each layered-window test a popup window of a private class that is never shown, with a
 * PngWindow attached, plus helpers to add typed children, keep images alive and read the composed
 * surface. GDI+ is started and the class registered before any window is made. TearDown destroys
 * the window only if it still exists, because a test may already have destroyed it.
 */
#include "skin/tests/layered_window_fixture.h"

#include "win/text.h"

namespace skin::testing {
namespace {

constexpr const wchar_t* kClassName = L"LayeredWindowTest";

// Swallows WM_TIMER as a form procedure may, so only a timer procedure of the
// window's own ticks can work.
LRESULT CALLBACK SwallowTimers(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) return 0;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterOnce() {
    // The static initialiser runs the registration once per process, so SetUp and NewTopLevel can
    // both call this for every test. A failed registration is not retried, and it surfaces as a
    // null window that SetUp asserts against.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &SwallowTimers;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

}  // namespace

void LayeredWindowTest::SetUp() {
    ASSERT_EQ(win::gdiplus::Start(), Gdiplus::Ok);
    RegisterOnce();
    window_ = NewTopLevel(0, kWidth, kHeight);
    ASSERT_NE(window_, nullptr);
    // Attach must return 1 here; any other result is a fatal failure in SetUp, so the test body
    // does not run.
    ASSERT_EQ(layered_.Attach(window_), 1);
}

void LayeredWindowTest::TearDown() {
    if (IsWindow(window_)) DestroyWindow(window_);
}

HWND LayeredWindowTest::NewTopLevel(DWORD exStyle, int width, int height) const {
    RegisterOnce();
    return CreateWindowExW(exStyle, kClassName, L"", WS_POPUP, 100, 100, width, height, nullptr,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
}

HWND LayeredWindowTest::AddChild(const char* windowClass, RECT box, ControlType type,
                                 const char* text) {
    HWND child =
        CreateWindowExW(0, win::Utf8ToUtf16(windowClass).c_str(), win::Utf8ToUtf16(text).c_str(),
                        WS_CHILD | WS_VISIBLE, box.left, box.top, box.right - box.left,
                        box.bottom - box.top, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    EXPECT_NE(child, nullptr);
    // Tags the child with its control type so the skin code treats it as that control. The check
    // above is non-fatal, so this runs even when creation failed.
    SetProperty(child, Property::Type, type);
    return child;
}

Gdiplus::GpImage* LayeredWindowTest::Keep(win::gdiplus::Image image) {
    // The vector owns the image for the fixture's lifetime. The returned handle comes from Get()
    // and not from the element's address, so it stays usable after later push_backs reallocate the
    // vector.
    images_.push_back(std::move(image));
    return images_.back().Get();
}

LayeredSurface LayeredWindowTest::Composed() const {
    return PngWindow::ComposeSurface(window_, PngWindow::ComposeMode::ReturnSurface);
}

}  // namespace skin::testing
