#include "runtime/painting.h"

#include <algorithm>

#include "runtime/images.h"
#include "runtime/instances.h"

namespace WindowRuntime::Detail {

void FillWithColor(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void FrameWithColor(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}

void PaintParentBackground(HWND child, HDC dc, const RECT& clientRect) {
    HWND parent = GetParent(child);
    if (!parent || !SendMessageA(parent, kPaintBackground, reinterpret_cast<WPARAM>(dc),
                                 reinterpret_cast<LPARAM>(child)))
        FillRect(dc, &clientRect, GetSysColorBrush(COLOR_BTNFACE));
}

// A transparent label paints the picture boxes it overlaps too, so that it
// never blanks out a picture.
void PaintBackgroundFor(HWND parent, HWND child, HDC dc, const ImageBytes* picture, COLORREF fill) {
    RECT rect;
    GetClientRect(child, &rect);
    POINT origin{0, 0};
    MapWindowPoints(child, parent, &origin, 1);
    FillWithColor(dc, rect, fill);
    if (picture) Images::DrawImagePart(dc, *picture, rect, origin.x, origin.y);
    ControlInstance* self = ControlOfWindow(child);
    if (!self) return;
    for (auto& sibling : self->form->controls) {
        const ControlInstance& s = *sibling;
        if (s.desc->kind != ControlKind::PictureBox || !s.image || s.hwnd == child || !s.hwnd ||
            GetParent(s.hwnd) != parent || !IsWindowVisible(s.hwnd))
            continue;
        RECT box;
        GetClientRect(s.hwnd, &box);
        MapWindowPoints(s.hwnd, parent, reinterpret_cast<POINT*>(&box), 2);
        OffsetRect(&box, -origin.x, -origin.y);
        RECT overlap;
        if (IntersectRect(&overlap, &box, &rect)) Images::DrawImage(dc, *s.image, box);
    }
}

BufferedPaint::BufferedPaint(HWND hwnd) : hwnd_(hwnd) {
    screen_ = BeginPaint(hwnd, &ps_);
    GetClientRect(hwnd, &rect_);
    memory_ = CreateCompatibleDC(screen_);
    bitmap_ = CreateCompatibleBitmap(screen_, std::max<LONG>(rect_.right, 1),
                                     std::max<LONG>(rect_.bottom, 1));
    old_ = SelectObject(memory_, bitmap_);
}

BufferedPaint::~BufferedPaint() {
    BitBlt(screen_, 0, 0, rect_.right, rect_.bottom, memory_, 0, 0, SRCCOPY);
    SelectObject(memory_, old_);
    DeleteObject(bitmap_);
    DeleteDC(memory_);
    EndPaint(hwnd_, &ps_);
}

}  // namespace WindowRuntime::Detail
