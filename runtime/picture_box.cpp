// Picture box: one image stretched to the box, over its parent's background.
#include "runtime/control_kind.h"
#include "runtime/images.h"
#include "runtime/painting.h"
#include "runtime/window_runtime.h"

namespace WindowRuntime {
namespace Detail {
namespace {

LRESULT PictureProc(ControlInstance& c, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            BufferedPaint paint(c.hwnd);
            PaintParentBackground(c.hwnd, paint.dc(), paint.rect());
            if (c.image) Images::DrawImage(paint.dc(), *c.image, paint.rect());
            return 0;
        }
        case WM_NCHITTEST:
            return HTTRANSPARENT;
    }
    return DefWindowProcA(c.hwnd, message, wParam, lParam);
}

}  // namespace

const ControlKindEntry kPictureBoxKind{
    .className = "VantrelRuntimePicture",
    .windowProc = PictureProc,
};

}  // namespace Detail

void SetPictureImage(Control picture, const ImageBytes* image) {
    Detail::ControlInstance* c = Detail::FindControl(picture);
    if (!c) return;
    c->image = image;
    if (c->hwnd) InvalidateRect(c->hwnd, nullptr, FALSE);
}

const ImageBytes* GetPictureImage(Control picture) {
    Detail::ControlInstance* c = Detail::FindControl(picture);
    return c ? c->image : nullptr;
}

}  // namespace WindowRuntime
