#include "skin/layered_adoption.h"

#include "skin/caret_focus.h"
#include "skin/png_button.h"
#include "skin/png_control.h"
#include "skin/png_picture_box.h"
#include "skin/png_window.h"
#include "skin/property_bag.h"

namespace skin {
namespace {

WNDPROC LayeredProcFor(std::intptr_t type) {
    switch (type) {
        case kButtonControl:
            return &PngWindow::LayeredButtonProc;
        case kTextBoxControl:
            return &PngWindow::LayeredEditProc;
        case kPictureBoxControl:
            return &PngWindow::LayeredPictureProc;
        default:
            return nullptr;
    }
}

WNDPROC CurrentProc(HWND window) {
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
}

}  // namespace

void AdoptChild(HWND child) {
    const std::intptr_t type = GetProperty(child, Property::Type);
    if (type == kNotSkinned) return;
    // The control's own painting and state handling give way to the window's
    // surface. A procedure hooked after the control's stays, and so does the
    // control's under it.
    if (type == kButtonControl) PngControl::UnhookWindowProc(child, &PngButton::WindowProc);
    if (type == kPictureBoxControl) PngControl::UnhookWindowProc(child, &PngPictureBox::WindowProc);
    if (GetProperty(child, Property::ChildWndProc)) return;  // adopted before
    const WNDPROC layered = LayeredProcFor(type);
    if (!layered) return;
    const WNDPROC previous = CurrentProc(child);
    SetPointerProperty(child, Property::ChildWndProc, reinterpret_cast<void*>(previous));
    SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(layered));
}

LRESULT CallAdoptedChildPrevious(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto previous = reinterpret_cast<WNDPROC>(GetProperty(child, Property::ChildWndProc));
    return previous ? CallWindowProcW(previous, child, message, wParam, lParam)
                    : DefWindowProcW(child, message, wParam, lParam);
}

LRESULT ReleaseAdoptedChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto previous = reinterpret_cast<WNDPROC>(GetProperty(child, Property::ChildWndProc));
    // Put back the procedure before ours, unless another one was hooked after
    // ours: cutting it out would lose its handling.
    if (previous && CurrentProc(child) == LayeredProcFor(GetProperty(child, Property::Type)))
        SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    const LRESULT result = CallAdoptedChildPrevious(child, message, wParam, lParam);
    CaretFocusRecord& focus = CaretFocus();
    if (focus.edit == child) {
        focus.edit = nullptr;
        focus.window = nullptr;
    }
    // The cache bitmap, decoded images, tool and properties of the control.
    PngControl::ReleaseControl(child);
    return result;
}

}  // namespace skin
