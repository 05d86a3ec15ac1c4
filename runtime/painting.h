#pragma once
#include <windows.h>

#include "assets/image_bytes.h"

// Painting shared by the control kinds that draw themselves.
namespace WindowRuntime::Detail {

// Fills the rectangle with what the child's parent shows under it.
void PaintParentBackground(HWND child, HDC dc, const RECT& clientRect);
// The parent's side of that: the part of the background picture (or the plain
// fill), then any picture box beside the child that it overlaps.
void PaintBackgroundFor(HWND parent, HWND child, HDC dc, const ImageBytes* picture, COLORREF fill);
void FillWithColor(HDC dc, const RECT& rect, COLORREF color);
void FrameWithColor(HDC dc, const RECT& rect, COLORREF color);

// Off-screen painting so that a control's background and content appear at once.
class BufferedPaint {
  public:
    explicit BufferedPaint(HWND hwnd);
    ~BufferedPaint();
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;
    HDC dc() const { return memory_; }
    const RECT& rect() const { return rect_; }

  private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    HDC screen_ = nullptr;
    HDC memory_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    RECT rect_{};
};

}  // namespace WindowRuntime::Detail
