// Transparent label: only its text over what its parent shows, redrawn in one
// piece whenever the text changes.
#include "runtime/control_kind.h"
#include "runtime/painting.h"
#include "runtime/window_runtime.h"

namespace WindowRuntime {
namespace Detail {
namespace {

void PaintLabel(ControlInstance& c) {
    BufferedPaint paint(c.hwnd);
    PaintParentBackground(c.hwnd, paint.dc(), paint.rect());
    const std::string text = WindowText(c.hwnd);
    if (text.empty()) return;
    SetBkMode(paint.dc(), TRANSPARENT);
    SetTextColor(paint.dc(), c.color);
    const win::SelectedObject font(paint.dc(), c.font.Get());
    RECT rect = paint.rect();
    DrawTextA(paint.dc(), text.c_str(), static_cast<int>(text.size()), &rect,
              DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
}

LRESULT LabelProc(ControlInstance& c, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            PaintLabel(c);
            return 0;
        case WM_SETTEXT: {
            LRESULT result = DefWindowProcA(c.hwnd, message, wParam, lParam);
            InvalidateRect(c.hwnd, nullptr, FALSE);
            return result;
        }
        case WM_NCHITTEST:
            // Labels without a handler let the mouse through, so the form
            // under them can still be dragged.
            if (!c.desc->handler) return HTTRANSPARENT;
            break;
        case WM_SETCURSOR:
            if (c.desc->handCursor) {
                SetCursor(LoadCursor(nullptr, IDC_HAND));
                return TRUE;
            }
            break;
        case WM_LBUTTONUP:
            CallHandler(c.desc->handler);
            return 0;
    }
    return DefWindowProcA(c.hwnd, message, wParam, lParam);
}

}  // namespace

const ControlKindEntry kLabelKind{
    .className = "VantrelRuntimeLabel",
    .windowProc = LabelProc,
};

}  // namespace Detail

void SetLabelTextColor(Control label, std::uint32_t bgrColor) {
    Detail::ControlInstance* c = Detail::FindControl(label);
    if (!c) return;
    c->color = bgrColor;
    if (c->hwnd) InvalidateRect(c->hwnd, nullptr, FALSE);
}

std::uint32_t GetLabelTextColor(Control label) {
    Detail::ControlInstance* c = Detail::FindControl(label);
    return c ? c->color : kBlack;
}

}  // namespace WindowRuntime
