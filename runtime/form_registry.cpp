// The registry: the forms the run time built and their controls, found by
// description, by role or by window, and the table of control kinds the
// mechanism dispatches through.
#include <algorithm>
#include <iterator>

#include "runtime/control_kind.h"
#include "runtime/instances.h"
#include "runtime/mechanism.h"

namespace WindowRuntime::Detail {
namespace {

// Each window carries a pointer to its record under one of these property names; FormOfWindow and
// ControlOfWindow read it back, so a message's window leads straight to its instance.
constexpr wchar_t kFormProperty[] = L"VantrelRuntimeForm";
constexpr wchar_t kControlProperty[] = L"VantrelRuntimeControl";

// Indexed by ControlKind, in its order.
const ControlKindEntry* const kKinds[] = {
    &kPushButtonKind, &kLabelKind,      &kEditBoxKind, &kListViewKind,
    &kDriveBoxKind,   &kPictureBoxKind, &kCanvasKind,  &kTimerKind,
};
// One entry per kind from PushButton to Timer: a new kind without an entry fails to compile,
// though the order still has to be kept by hand.
static_assert(std::size(kKinds) == static_cast<std::size_t>(ControlKind::Timer) + 1);

// A null record removes the property rather than storing null, so a later lookup of that window
// gives nullptr.
void SetRecord(HWND hwnd, const wchar_t* property, void* record) {
    if (record)
        SetPropW(hwnd, property, record);
    else
        RemovePropW(hwnd, property);
}

}  // namespace

// Built on first use; every form and lookup shares this one registry.
State& S() {
    static State state;
    return state;
}

const ControlKindEntry& KindEntry(ControlKind kind) {
    return *kKinds[static_cast<std::size_t>(kind)];
}

std::span<const ControlKindEntry* const> AllKinds() {
    return kKinds;
}

// A form already listed but whose hwnd is still null is not found; forms marked closing still are.
FormInstance* FindForm(const FormDescription* desc) {
    for (auto& form : S().forms)
        if (form->desc == desc && form->hwnd) return form.get();
    return nullptr;
}

FormInstance* FormOfWindow(HWND hwnd) {
    return hwnd ? static_cast<FormInstance*>(GetPropW(hwnd, kFormProperty)) : nullptr;
}

ControlInstance* FindControl(Control control) {
    FormInstance* form = FindForm(control.form);
    if (!form) return nullptr;
    for (auto& c : form->controls)
        if (c->desc->role == control.role) return c.get();
    return nullptr;
}

ControlInstance* ControlOfWindow(HWND hwnd) {
    return hwnd ? static_cast<ControlInstance*>(GetPropW(hwnd, kControlProperty)) : nullptr;
}

HWND WindowOf(Control control) {
    ControlInstance* c = FindControl(control);
    return c ? c->hwnd : nullptr;
}

void SetFormOfWindow(HWND hwnd, FormInstance* form) {
    SetRecord(hwnd, kFormProperty, form);
}

void SetControlOfWindow(HWND hwnd, ControlInstance* control) {
    SetRecord(hwnd, kControlProperty, control);
}

// Erasing the owning pointer destroys the instance and its controls, so any pointer still held to
// them dangles afterwards.
void RemoveForm(const FormInstance* form) {
    auto& forms = S().forms;
    forms.erase(std::remove_if(forms.begin(), forms.end(),
                               [form](const auto& f) { return f.get() == form; }),
                forms.end());
}

}  // namespace WindowRuntime::Detail
