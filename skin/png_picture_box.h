#pragma once
#include <cstdint>
#include <span>

#include "skin/png_control.h"

namespace skin {

// One image on a child window, blended over the parent's background and
// placed by BackType. The text every picture box carries.
inline constexpr wchar_t kPictureBoxText[] = L"Orvex真彩控件.图片框";

class PngPictureBox : public PngControl {
  public:
    // A new "Static" child at the given place in the parent's client area,
    // attached with no image; null when it could not be made.
    virtual HWND Create(HWND parent, int x, int y, int width, int height);
    // Nothing happens when `window` is not a window. A null image leaves an
    // earlier one in place.
    virtual void Attach(HWND window, Gdiplus::GpImage* image = nullptr);
    // The caller keeps the image alive while the box shows it; null clears.
    virtual void SetImage(Gdiplus::GpImage* image = nullptr);
    // Decodes an image constant for the box, which disposes of the image once
    // it is replaced or the window is gone; bytes that do not decode clear.
    virtual void SetImageFromBytes(std::span<const std::uint8_t> imageBytes);
    // Shows at the next paint.
    virtual void SetBackType(std::intptr_t backType);

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void Paint(HWND window);
    // The box as it shows, onto `hdc`: what lies under it, then its image.
    // Its paint and its print onto a composed page both draw so.
    static void Draw(HWND window, HDC hdc);
    static void DrawImage(HWND window, HDC hdc);
};

}  // namespace skin
