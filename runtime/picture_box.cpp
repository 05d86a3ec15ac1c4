// Picture box: one image stretched to the box, over its parent's background.
#include "runtime/control_kind.h"
#include "runtime/images.h"
#include "runtime/painting.h"
#include "runtime/window_runtime.h"

namespace WindowRuntime {
namespace Detail {
namespace {

// Both paint paths draw here: the parent's background first, so any see-through parts of the image
// show what lies under the box, then the image stretched over the whole client rectangle at the
// form's DPI.
void DrawPicture(const ControlInstance& c, HDC dc, const RECT& client) {
    PaintParentBackground(c.hwnd, dc, client);
    if (c.image) Images::DrawImage(dc, *c.image, client, c.form->dpi);
}

LRESULT PictureProc(ControlInstance& c, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // Reports the erase as done without drawing, because the paint covers the whole box and an
        // erase would only blank it first.
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            BufferedPaint paint(c.hwnd);
            DrawPicture(c, paint.dc(), paint.rect());
            return 0;
        }
        // The DC comes in wParam, as when the form composes its page off screen. There is no
        // BeginPaint here, so the picture is drawn straight into that DC rather than through a
        // buffer.
        case WM_PRINTCLIENT: {
            RECT client{};
            GetClientRect(c.hwnd, &client);
            DrawPicture(c, reinterpret_cast<HDC>(wParam), client);
            return 0;
        }
        // Clicks pass through the picture to the window beneath it.
        case WM_NCHITTEST:
            return HTTRANSPARENT;
    }
    return DefWindowProcW(c.hwnd, message, wParam, lParam);
}

}  // namespace

const ControlKindEntry kPictureBoxKind{
    .className = L"VantrelRuntimePicture",
    .windowProc = PictureProc,
};

}  // namespace Detail

void SetPictureImage(Control picture, const ImageBytes* image) {
    Detail::ControlInstance* c = Detail::FindControl(picture);
    if (!c) return;
    // A form's prepared page holds the old picture, so a different image drops that page. Setting
    // the same pointer again keeps it.
    if (c->image != image) Detail::ForgetPreparedPage(picture.form);
    c->image = image;
    // A control with no window yet only stores the image. Otherwise the box is invalidated without
    // an erase, which would do nothing here anyway.
    if (c->hwnd) InvalidateRect(c->hwnd, nullptr, FALSE);
}

const ImageBytes* GetPictureImage(Control picture) {
    Detail::ControlInstance* c = Detail::FindControl(picture);
    return c ? c->image : nullptr;
}

}  // namespace WindowRuntime
