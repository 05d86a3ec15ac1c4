/*
 * Turns a "Static" child window into a picture box that shows one image blended over its parent's
 * background. Create makes the window and Attach binds, tags and subclasses it; the setters store
 * the image or placement in the window's properties and repaint. WM_PAINT and WM_PRINTCLIENT both
 * go through Draw, which first captures the pixels under the box and then composes the stored
 * image over them by BackType.
 */
#include "skin/png_picture_box.h"

#include "skin/callback_guard.h"
#include "skin/decoded_images.h"
#include "skin/image_loading.h"
#include "win/gdi.h"

namespace skin {

HWND PngPictureBox::Create(HWND parent, int x, int y, int width, int height) {
    HWND window = CreateWindowExW(WS_EX_TRANSPARENT, L"Static", kPictureBoxText,
                                  WS_CHILD | WS_VISIBLE | SS_NOTIFY, x, y, width, height, parent,
                                  nullptr, nullptr, nullptr);
    // When CreateWindowExW fails, Bind rejects the null handle, so nothing more happens and null
    // is returned.
    Attach(window);
    return window;
}

void PngPictureBox::Attach(HWND window, Gdiplus::GpImage* image) {
    if (!Bind(window)) return;
    PngControl::SetProperty(Property::Type, kPictureBoxControl);
    SetWindowTextW(window, kPictureBoxText);
    // HookWindowProc skips a window hooked before, so a second Attach does not chain WindowProc to
    // itself.
    HookWindowProc(window, WindowProc);
    if (image) SetImage(image);
}

void PngPictureBox::SetImage(Gdiplus::GpImage* image) {
    if (!IsValid()) return;
    StoreImage(hwnd_, Property::BackImage, image);
    RefreshUnderlay(hwnd_);
}

void PngPictureBox::SetImageFromBytes(std::span<const std::uint8_t> imageBytes) {
    if (!IsValid()) return;
    win::gdiplus::Image image = LoadImageFromBytes(imageBytes);
    // Read before the move hands the image over to the window.
    Gdiplus::GpImage* shown = image.Get();
    StoreDecodedImage(hwnd_, Property::BackImage, std::move(image));
    SetImage(shown);
}

void PngPictureBox::SetBackType(std::intptr_t backType) {
    PngControl::SetProperty(Property::BackType, backType);
}

LRESULT CALLBACK PngPictureBox::WindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    return GuardMessage(window, message, wParam, lParam, [&]() -> LRESULT {
        switch (message) {
            case WM_PAINT:
                Paint(window);
                return 0;
            // Printed onto a page composed off screen, as a paint would draw it.
            case WM_PRINTCLIENT:
                Draw(window, reinterpret_cast<HDC>(wParam));
                return 0;
            case WM_ERASEBKGND:
                // Reports the background as erased, because Draw covers the whole window with the
                // captured background anyway.
                return 1;
            case WM_NCDESTROY:
                return OnNcDestroy(window, WindowProc, wParam, lParam);
        }
        return CallPreviousProc(window, message, wParam, lParam);
    });
}

void PngPictureBox::Paint(HWND window) {
    win::PaintDc paint(window);
    Draw(window, paint.Get());
}

void PngPictureBox::Draw(HWND window, HDC hdc) {
    // Must come first: ComposeFace draws from the cache bitmap that this capture fills.
    CaptureBackground(window, hdc);
    DrawImage(window, hdc);
}

void PngPictureBox::DrawImage(HWND window, HDC hdc) {
    ComposeFace(window, hdc, GetPointerProperty<Gdiplus::GpImage>(window, Property::BackImage));
}

}  // namespace skin
