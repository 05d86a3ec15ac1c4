// Operations on whole forms once they are loaded.
#include "runtime/instances.h"
#include "runtime/window_runtime.h"

namespace WindowRuntime {

using namespace Detail;

void CloseForm(const FormDescription& desc) {
    if (FormInstance* form = FindForm(&desc)) PostMessageA(form->hwnd, kDestroyForm, 0, 0);
}

bool IsFormLoaded(const FormDescription& desc) {
    return FindForm(&desc) != nullptr;
}

void SetControlVisible(const FormDescription& desc, bool visible) {
    FormInstance* form = FindForm(&desc);
    if (!form) return;
    if (visible)
        ShowForm(*form);
    else
        ShowWindow(form->hwnd, SW_HIDE);
}

void SetFormBackground(const FormDescription& desc, const ImageBytes& image) {
    FormInstance* form = FindForm(&desc);
    if (!form) return;
    form->background = &image;
    RedrawWindow(form->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

const ImageBytes* GetFormBackground(const FormDescription& desc) {
    FormInstance* form = FindForm(&desc);
    return form ? form->background : nullptr;
}

void SetFormState(const FormDescription& desc, int state) {
    if (FormInstance* form = FindForm(&desc))
        ShowWindow(form->hwnd, state == 2 ? SW_MINIMIZE : SW_RESTORE);
}

HWND GetControlHandle(const FormDescription& desc) {
    FormInstance* form = FindForm(&desc);
    return form ? form->hwnd : nullptr;
}

}  // namespace WindowRuntime
