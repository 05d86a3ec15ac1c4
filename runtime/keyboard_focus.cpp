// The run time's own Tab handling: the order is the form's table, not the
// windows' stacking order, which the overlapping controls need for painting.
#include "runtime/keyboard_focus.h"

#include <memory>
#include <vector>

#include "runtime/control_kind.h"
#include "runtime/tab_cycle.h"

namespace WindowRuntime::Detail {
namespace {

bool CanTakeFocus(HWND hwnd) {
    return hwnd && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd);
}

bool HoldsFocus(HWND control, HWND focus) {
    return control && focus && (control == focus || IsChild(control, focus));
}

}  // namespace

bool IsTabStop(const FormDescription& form, int role) {
    for (std::size_t i = 0; i < form.tabOrderCount; ++i)
        if (form.tabOrder[i] == role) return true;
    return false;
}

bool MoveFocusByTab(const MSG& msg) {
    FormInstance* form = FormOfWindow(GetAncestor(msg.hwnd, GA_ROOT));
    if (!form || form->desc->tabOrderCount == 0) return false;
    // Ctrl+Tab and Alt+Tab are not ours.
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
    const FormDescription& desc = *form->desc;
    const HWND focus = GetFocus();
    std::vector<ControlInstance*> order;
    // One flag a position; std::vector<bool> would not give a span.
    std::unique_ptr<bool[]> available(new bool[desc.tabOrderCount]);
    int current = -1;
    for (std::size_t i = 0; i < desc.tabOrderCount; ++i) {
        ControlInstance* c = FindControl(Control{&desc, desc.tabOrder[i]});
        order.push_back(c);
        available[i] = c && CanTakeFocus(c->hwnd);
        if (c && HoldsFocus(c->hwnd, focus)) current = static_cast<int>(i);
    }
    const int next =
        NextTabStop({available.get(), desc.tabOrderCount}, current, GetKeyState(VK_SHIFT) < 0);
    if (next < 0) return true;
    ControlInstance& target = *order[static_cast<std::size_t>(next)];
    SetFocus(target.hwnd);
    if (const auto tabbedInto = KindEntry(target.desc->kind).tabbedInto) tabbedInto(target);
    return true;
}

void RememberFocus(FormInstance& form) {
    const HWND focus = GetFocus();
    if (focus && IsChild(form.hwnd, focus)) form.lastFocus = focus;
}

bool RestoreFocus(FormInstance& form) {
    const HWND last = form.lastFocus;
    if (!last || !IsWindow(last) || !IsChild(form.hwnd, last) || !CanTakeFocus(last)) return false;
    SetFocus(last);
    return true;
}

}  // namespace WindowRuntime::Detail
