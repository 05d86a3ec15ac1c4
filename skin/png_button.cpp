#include "skin/png_button.h"

#include "skin/callback_guard.h"
#include "skin/decoded_images.h"
#include "skin/image_loading.h"
#include "win/gdi.h"
#include "win/text.h"

namespace skin {
namespace {

constexpr Property kStateSlots[] = {Property::NormalImage, Property::OverlImage,
                                    Property::DownImage, Property::DisableImage};

bool PointerIsOver(HWND window) {
    POINT pointer{};
    return GetCursorPos(&pointer) && WindowFromPoint(pointer) == window;
}

void Apply(HWND window, DrawStateValue current, ButtonEvent event) {
    const bool focused = GetProperty(window, Property::IsFoucs) != 0;
    const ButtonStep step = NextButtonState(current, event, focused, PointerIsOver(window));
    if (step.trackLeave) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = window;
        TrackMouseEvent(&track);
    }
    PngButton::SetDrawState(window, step.next, step.redraw);
}

// The event a message is for the state machine, after the standard button has
// handled it; false for the messages that do not touch the state.
bool EventOf(UINT message, WPARAM wParam, ButtonEvent* event) {
    switch (message) {
        case WM_MOUSEMOVE:
            *event = ButtonEvent::MouseMove;
            return true;
        case WM_MOUSELEAVE:
            *event = ButtonEvent::MouseLeave;
            return true;
        case WM_ENABLE:
            *event = wParam ? ButtonEvent::Enabled : ButtonEvent::Disabled;
            return true;
        case BM_SETSTATE:
            *event = wParam == 1 ? ButtonEvent::SetStatePushed : ButtonEvent::SetStateOther;
            return true;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            *event = ButtonEvent::LeftButtonDown;
            return true;
    }
    return false;
}

}  // namespace

HWND PngButton::Create(HWND parent, int x, int y, int width, int height, const char* caption) {
    HWND window = CreateWindowExW(
        WS_EX_TRANSPARENT, L"Button", win::Utf8ToUtf16(caption ? caption : "").c_str(),
        WS_CHILD | WS_VISIBLE, x, y, width, height, parent, nullptr, nullptr, nullptr);
    Attach(window);
    return window;
}

void PngButton::Attach(HWND window, Gdiplus::GpImage* normal) {
    if (!Bind(window)) return;
    PngControl::SetProperty(Property::Type, kButtonControl);
    if (normal) StoreImage(window, Property::NormalImage, normal);
    // Owner-draw, whatever type the button had: OR-ing alone would turn
    // types 4 to 7 into 0x0F.
    ModifyStyle(window, BS_TYPEMASK, BS_OWNERDRAW, 0);
    HookWindowProc(window, WindowProc);
    RefreshUnderlay(window);
}

void PngButton::SetImages(ImageChoice normal, ImageChoice hover, ImageChoice pressed,
                          ImageChoice disabled) {
    if (!IsValid()) return;
    const ImageChoice choices[] = {normal, hover, pressed, disabled};
    for (int i = 0; i < 4; ++i)
        if (choices[i]) StoreImage(hwnd_, kStateSlots[i], *choices[i]);
}

void PngButton::SetImagesFromBytes(BytesChoice normal, BytesChoice hover, BytesChoice pressed,
                                   BytesChoice disabled) {
    if (!IsValid()) return;
    const BytesChoice choices[] = {normal, hover, pressed, disabled};
    for (int i = 0; i < 4; ++i)
        if (choices[i]) StoreDecodedImage(hwnd_, kStateSlots[i], LoadImageFromBytes(*choices[i]));
}

void PngButton::SetBackType(std::intptr_t backType) {
    PngControl::SetProperty(Property::BackType, backType);
}

void PngButton::SetDrawState(HWND window, DrawStateValue state, bool force) {
    if (state == GetDrawState(window) && !force) return;
    skin::SetProperty(window, Property::DrawState, state);
    DrawFace(window);
}

LRESULT CALLBACK PngButton::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return GuardMessage(window, message, wParam, lParam, [&]() -> LRESULT {
        switch (message) {
            case WM_PAINT:
                Paint(window);
                return 0;
            // Printed onto a page composed off screen, as a paint would draw it.
            case WM_PRINTCLIENT:
                CaptureBackground(window, reinterpret_cast<HDC>(wParam));
                DrawFace(window, reinterpret_cast<HDC>(wParam));
                return 0;
            case WM_NCPAINT:
                return 0;
            case WM_ERASEBKGND:
                return 1;
            // The standard button would paint its own focus: it never sees focus.
            case WM_SETFOCUS:
                skin::SetProperty(window, Property::IsFoucs, 1);
                Apply(window, GetDrawState(window), ButtonEvent::FocusGained);
                return 0;
            case WM_KILLFOCUS:
                skin::SetProperty(window, Property::IsFoucs, 0);
                Apply(window, GetDrawState(window), ButtonEvent::FocusLost);
                return 0;
            case WM_LBUTTONUP: {
                // The standard button sends itself BM_SETSTATE 0 on the way; the
                // state before that says whether this release ends a press.
                const DrawStateValue before = GetDrawState(window);
                const LRESULT result = CallPreviousProc(window, message, wParam, lParam);
                Apply(window, before, ButtonEvent::LeftButtonUp);
                return result;
            }
            case WM_NCDESTROY:
                return OnNcDestroy(window, WindowProc, wParam, lParam);
        }
        ButtonEvent event{};
        if (!EventOf(message, wParam, &event))
            return CallPreviousProc(window, message, wParam, lParam);
        // An owner-draw button reports a quick second click as a double click,
        // which the parent does not treat as a click: it is a press like any other.
        const UINT passed = message == WM_LBUTTONDBLCLK ? WM_LBUTTONDOWN : message;
        const LRESULT result = CallPreviousProc(window, passed, wParam, lParam);
        Apply(window, GetDrawState(window), event);
        return result;
    });
}

void PngButton::Paint(HWND window) {
    win::PaintDc paint(window);
    CaptureBackground(window, paint.Get());
    DrawFace(window, paint.Get());
}

}  // namespace skin
