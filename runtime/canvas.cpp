// Canvas: a filled, framed panel that holds other controls and passes their
// notifications on as a form does. A canvas with a picture shows the picture
// stretched over it instead, border included.
#include "runtime/control_kind.h"
#include "runtime/images.h"
#include "runtime/painting.h"

namespace WindowRuntime::Detail {
namespace {

constexpr COLORREF kCanvasBorder = RGB(160, 160, 160);

LRESULT CanvasProc(ControlInstance& c, UINT message, WPARAM wParam, LPARAM lParam) {
    const COLORREF fill = c.desc->backColor;
    switch (message) {
        case WM_ERASEBKGND: {
            RECT rect;
            GetClientRect(c.hwnd, &rect);
            HDC dc = reinterpret_cast<HDC>(wParam);
            FillWithColor(dc, rect, fill);
            if (c.image)
                Images::DrawImage(dc, *c.image, rect, c.form->dpi);
            else
                FrameWithColor(dc, rect, kCanvasBorder);
            return 1;
        }
        case kPaintBackground:
            PaintBackgroundFor(c.hwnd, reinterpret_cast<HWND>(lParam),
                               reinterpret_cast<HDC>(wParam), c.image, fill, c.form->dpi);
            return 1;
        case WM_COMMAND:
        case WM_NOTIFY: {
            LRESULT result = 0;
            if (DispatchFromChild(message, wParam, lParam, result)) return result;
            break;
        }
        case WM_NCHITTEST:
            return HTTRANSPARENT;
    }
    return DefWindowProcW(c.hwnd, message, wParam, lParam);
}

}  // namespace

const ControlKindEntry kCanvasKind{
    .className = L"VantrelRuntimeCanvas",
    .style = WS_CLIPCHILDREN,
    .windowProc = CanvasProc,
};

}  // namespace WindowRuntime::Detail
