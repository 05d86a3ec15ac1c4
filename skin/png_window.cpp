#include "skin/png_window.h"

#include <commctrl.h>

#include "skin/callback_guard.h"
#include "skin/caret_focus.h"
#include "skin/caret_geometry.h"
#include "skin/decoded_images.h"
#include "skin/image_loading.h"
#include "skin/kept_surface.h"
#include "skin/layered_adoption.h"
#include "skin/property_bag.h"

namespace skin {
namespace {

constexpr UINT_PTR kReleaseSubclassId = 1;
constexpr int kCaretWidth = 1;

// Releases what a layered window holds once the message has gone down the
// chain, so that procedures hooked before ours still find their properties.
LRESULT CALLBACK ReleaseOnDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                  UINT_PTR id, DWORD_PTR) {
    return GuardMessage(window, message, wParam, lParam, DefSubclassProc, [&]() -> LRESULT {
        if (message != WM_NCDESTROY) return DefSubclassProc(window, message, wParam, lParam);
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        KillTimer(window, PngWindow::kCaretTimerId);
        ForgetCaretFocusOf(window);
        GUITHREADINFO thread{};
        thread.cbSize = sizeof thread;
        if (GetGUIThreadInfo(GetCurrentThreadId(), &thread) && thread.hwndCaret == window)
            DestroyCaret();
        RemoveProperty(window, Property::Time);
        RemoveProperty(window, Property::BackImage);
        ReleaseDecodedImages(window);
        RemoveWindowSubclass(window, &ReleaseOnDestroy, id);
        return result;
    });
}

}  // namespace

int PngWindow::Attach(HWND window) {
    if (!IsWindow(window)) return 0;
    hwnd_ = window;
    const bool wasTopmost = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    SetWindowLongPtrW(window, GWL_EXSTYLE, WS_EX_LAYERED);
    // The system keeps the topmost bit out of reach of the style call.
    if (wasTopmost)
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    // Never shown: the caret that the user sees is the line drawn into the surface.
    CreateCaret(window, nullptr, kCaretWidth, kCaretLineHeight);
    // Installing the same subclass again changes nothing.
    SetWindowSubclass(window, &ReleaseOnDestroy, kReleaseSubclassId, 0);
    if (!GetProperty(window, Property::Time)) {
        // A timer procedure rather than WM_TIMER, which the window's own
        // procedure may swallow.
        SetTimer(window, kCaretTimerId, kCaretPeriodMs, &PngWindow::CaretTimerProc);
        SetProperty(window, Property::Time, static_cast<std::intptr_t>(kCaretTimerId));
    }
    return 1;
}

int PngWindow::SetBackImage(Gdiplus::GpImage* image) {
    if (!IsWindow(hwnd_) || !image) return 0;
    // A background the window decoded itself is disposed of once replaced.
    StoreImage(hwnd_, Property::BackImage, image);
    // Another image may sit where the old one was freed.
    if (KeptSurface* kept = FindKeptSurface(hwnd_)) kept->ForgetBackground();
    ComposeSurface(hwnd_, ComposeMode::Present);
    return 1;
}

int PngWindow::SetBackImageFromBytes(std::span<const std::uint8_t> imageBytes) {
    win::gdiplus::Image image = LoadImageFromBytes(imageBytes);
    if (!SetBackImage(image.Get())) return 0;
    // This image belongs to the window.
    StoreDecodedImage(hwnd_, Property::BackImage, std::move(image));
    return 1;
}

void PngWindow::AdoptChildren() {
    if (!IsWindow(hwnd_)) return;
    for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        AdoptChild(child);
    ComposeSurface(hwnd_, ComposeMode::Present);
}

void PngWindow::Move(std::optional<int> x, std::optional<int> y, std::optional<int> width,
                     std::optional<int> height, bool noRedraw) {
    RECT rect{};
    GetWindowRect(hwnd_, &rect);
    UINT flags = SWP_NOZORDER;
    if (noRedraw) flags |= SWP_NOREDRAW;
    if (!x && !y) flags |= SWP_NOMOVE;
    if (!width && !height) flags |= SWP_NOSIZE;
    SetWindowPos(hwnd_, nullptr, x.value_or(rect.left), y.value_or(rect.top),
                 width.value_or(rect.right - rect.left), height.value_or(rect.bottom - rect.top),
                 flags);
}

LRESULT PngWindow::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(hwnd_, message, wParam, lParam);
}

}  // namespace skin
