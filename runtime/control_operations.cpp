// Operations that work alike on every kind of control.
#include <algorithm>
#include <string>

#include "runtime/instances.h"
#include "runtime/window_runtime.h"

namespace WindowRuntime {

std::string Detail::WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthA(hwnd);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int got = GetWindowTextA(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return text;
}

void SetControlVisible(Control control, bool visible) {
    Detail::ControlInstance* c = Detail::FindControl(control);
    if (!c || !c->hwnd) return;
    Detail::ForgetPreparedPage(control.form);
    ShowWindow(c->hwnd, visible ? SW_SHOWNA : SW_HIDE);
    Detail::SyncTooltipArea(*c);
}

bool IsControlVisible(Control control) {
    HWND hwnd = Detail::WindowOf(control);
    return hwnd && (GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE);
}

void SetControlText(Control control, std::string_view text) {
    Detail::ForgetPreparedPage(control.form);
    if (HWND hwnd = Detail::WindowOf(control)) SetWindowTextA(hwnd, std::string(text).c_str());
}

std::string GetControlText(Control control) {
    HWND hwnd = Detail::WindowOf(control);
    return hwnd ? Detail::WindowText(hwnd) : std::string();
}

HWND GetControlHandle(Control control) {
    return Detail::WindowOf(control);
}

void RedrawControl(Control control) {
    Detail::ForgetPreparedPage(control.form);
    if (HWND hwnd = Detail::WindowOf(control))
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void FocusControl(Control control) {
    if (HWND hwnd = Detail::WindowOf(control)) SetFocus(hwnd);
}

}  // namespace WindowRuntime
