// Operations that work alike on every kind of control.
#include <algorithm>
#include <string>

#include "runtime/accessible_object.h"
#include "runtime/instances.h"
#include "runtime/window_runtime.h"
#include "win/window_text.h"

namespace WindowRuntime {

// Only a real change of visibility drops the form's prepared page; SW_SHOWNA shows the control
// without activating it, and its tooltip area is brought up to date either way.
void SetControlVisible(Control control, bool visible) {
    Detail::ControlInstance* c = Detail::FindControl(control);
    if (!c || !c->hwnd) return;
    if (IsControlVisible(control) != visible) Detail::ForgetPreparedPage(control.form);
    ShowWindow(c->hwnd, visible ? SW_SHOWNA : SW_HIDE);
    Detail::SyncTooltipArea(*c);
}

// Reads the WS_VISIBLE bit of the control's own style, so a control inside a hidden form still
// counts as visible here.
bool IsControlVisible(Control control) {
    HWND hwnd = Detail::WindowOf(control);
    return hwnd && (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE);
}

// The current text is compared first, so setting the same text again keeps the prepared page and
// tells a screen reader nothing.
void SetControlText(Control control, std::string_view text) {
    HWND hwnd = Detail::WindowOf(control);
    if (!hwnd) return;
    const bool changed = win::WindowText(hwnd) != text;
    if (changed) Detail::ForgetPreparedPage(control.form);
    win::SetWindowText(hwnd, text);
    if (changed)
        if (const Detail::ControlInstance* c = Detail::FindControl(control))
            Detail::NoteTextChanged(*c);
}

std::string GetControlText(Control control) {
    HWND hwnd = Detail::WindowOf(control);
    return hwnd ? win::WindowText(hwnd) : std::string();
}

HWND GetControlHandle(Control control) {
    return Detail::WindowOf(control);
}

// The prepared page is forgotten even when the control has no window.
void RedrawControl(Control control) {
    Detail::ForgetPreparedPage(control.form);
    if (HWND hwnd = Detail::WindowOf(control))
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void FocusControl(Control control) {
    if (HWND hwnd = Detail::WindowOf(control)) SetFocus(hwnd);
}

}  // namespace WindowRuntime
