#include "runtime/painting.h"

#include <algorithm>
#include <vector>

#include "runtime/images.h"
#include "runtime/instances.h"
#include "win/gdi.h"

namespace WindowRuntime::Detail {

void FillWithColor(HDC dc, const RECT& rect, COLORREF color) {
    const win::Brush brush(CreateSolidBrush(color));
    if (brush) FillRect(dc, &rect, brush.Get());
}

void FrameWithColor(HDC dc, const RECT& rect, COLORREF color) {
    const win::Brush brush(CreateSolidBrush(color));
    if (brush) FrameRect(dc, &rect, brush.Get());
}

// Leaves out of `dc`'s drawing what `child` covers, at `origin` in the form:
// its rectangle, or only its region where it has one (the game list is cut
// around the drive box, and the form must still paint the cut).
void ExcludeChild(HDC dc, HWND child, POINT origin, const RECT& box) {
    win::Region shape(CreateRectRgn(0, 0, 0, 0));
    if (!shape || GetWindowRgn(child, shape.Get()) == ERROR) {
        ExcludeClipRect(dc, box.left, box.top, box.right, box.bottom);
        return;
    }
    const DWORD size = GetRegionData(shape.Get(), 0, nullptr);
    std::vector<unsigned char> bytes(size);
    auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
    if (size == 0 || GetRegionData(shape.Get(), size, data) != size) return;
    const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
    for (DWORD i = 0; i < data->rdh.nCount; ++i)
        ExcludeClipRect(dc, origin.x + rects[i].left, origin.y + rects[i].top,
                        origin.x + rects[i].right, origin.y + rects[i].bottom);
}

// The skinned controls do not let the form clip them (they paint over what
// the form paints under them), so an erase of the form would blank them out
// until their own paint comes, and the screen may show the frames between.
// Only on the form's own DC: asked to paint into a memory DC (a skinned
// control capturing what lies under it), the form paints everything.
void PaintFormBackground(HWND form, HDC dc, const ImageBytes* picture, COLORREF fill,
                         unsigned dpi) {
    RECT rect;
    GetClientRect(form, &rect);
    const int saved = SaveDC(dc);
    if (WindowFromDC(dc) == form) {
        for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (!IsWindowVisible(child)) continue;
            RECT box;
            GetWindowRect(child, &box);
            MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&box), 2);
            ExcludeChild(dc, child, POINT{box.left, box.top}, box);
        }
    }
    // The picture covers the whole area, so nothing is filled under it: a
    // fill first would show for as long as the picture takes to draw.
    if (picture && Images::GetImageSize(*picture).cx > 0)
        Images::DrawImage(dc, *picture, rect, dpi);
    else
        FillWithColor(dc, rect, fill);
    RestoreDC(dc, saved);
}

void PaintParentBackground(HWND child, HDC dc, const RECT& clientRect) {
    HWND parent = GetParent(child);
    if (!parent || !SendMessageW(parent, kPaintBackground, reinterpret_cast<WPARAM>(dc),
                                 reinterpret_cast<LPARAM>(child)))
        FillRect(dc, &clientRect, GetSysColorBrush(COLOR_BTNFACE));
}

// A transparent label paints the picture boxes it overlaps too, so that it
// never blanks out a picture.
void PaintBackgroundFor(HWND parent, HWND child, HDC dc, const ImageBytes* picture, COLORREF fill,
                        unsigned dpi) {
    RECT rect;
    GetClientRect(child, &rect);
    POINT origin{0, 0};
    MapWindowPoints(child, parent, &origin, 1);
    FillWithColor(dc, rect, fill);
    if (picture) {
        // The parent stretches its picture over its client area; the child
        // shows its share of that same stretch, so a form whose size differs
        // from its picture's shows no seam around its labels.
        RECT whole;
        GetClientRect(parent, &whole);
        OffsetRect(&whole, -origin.x, -origin.y);
        Images::DrawImage(dc, *picture, whole, dpi);
    }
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
        if (IntersectRect(&overlap, &box, &rect)) Images::DrawImage(dc, *s.image, box, dpi);
    }
}

namespace {

RECT ClientRect(HWND hwnd) {
    RECT rect{};
    GetClientRect(hwnd, &rect);
    return rect;
}

}  // namespace

BufferedPaint::BufferedPaint(HWND hwnd)
    : screen_(hwnd),
      rect_(ClientRect(hwnd)),
      memory_(screen_.Get()),
      bitmap_(CreateCompatibleBitmap(screen_.Get(), std::max<LONG>(rect_.right, 1),
                                     std::max<LONG>(rect_.bottom, 1))),
      selected_(memory_.Get(), bitmap_.Get()) {}

BufferedPaint::~BufferedPaint() {
    if (memory_ && bitmap_)
        BitBlt(screen_.Get(), 0, 0, rect_.right, rect_.bottom, memory_.Get(), 0, 0, SRCCOPY);
}

}  // namespace WindowRuntime::Detail
