#pragma once
#include <windows.h>

#include "base/image_bytes.h"
#include "win/gdi.h"

// Painting shared by the control kinds that draw themselves.
namespace WindowRuntime::Detail {

// A form's erase: its picture over the client area, or the plain fill where
// it has none or the picture does not decode. On the form's own DC it leaves
// out every visible child, so no child is painted over and then comes back.
void PaintFormBackground(HWND form, HDC dc, const ImageBytes* picture, COLORREF fill, unsigned dpi);
// Fills the rectangle with what the child's parent shows under it.
void PaintParentBackground(HWND child, HDC dc, const RECT& clientRect);
// The parent's side of that: the part of the background picture (or the plain
// fill), then any picture box beside the child that it overlaps.
void PaintBackgroundFor(HWND parent, HWND child, HDC dc, const ImageBytes* picture, COLORREF fill,
                        unsigned dpi);
void FillWithColor(HDC dc, const RECT& rect, COLORREF color);
void FrameWithColor(HDC dc, const RECT& rect, COLORREF color);

// Off-screen painting so that a control's background and content appear at once.
// Members are declared in the order they are made; they go in reverse, so
// the bitmap leaves the memory DC before either is deleted, and the paint
// ends last.
class BufferedPaint {
  public:
    explicit BufferedPaint(HWND hwnd);
    ~BufferedPaint();
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;
    HDC dc() const { return memory_.Get(); }
    const RECT& rect() const { return rect_; }

  private:
    win::PaintDc screen_;
    RECT rect_{};
    win::MemoryDc memory_;
    win::Bitmap bitmap_;
    win::SelectedObject selected_;
};

}  // namespace WindowRuntime::Detail
