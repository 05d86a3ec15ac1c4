// Operations on whole forms once they are loaded.
#include "runtime/instances.h"
#include "runtime/mechanism.h"
#include "runtime/timers.h"
#include "runtime/window_runtime.h"

namespace WindowRuntime {

using namespace Detail;

void Detail::CloseFormInstance(FormInstance& form) {
    if (form.closing) return;
    // Gone from the screen at once; its destruction (every control, its
    // pictures, several milliseconds under Wine) waits for a timer, which
    // comes only once the event loop has no input, message or paint left: a
    // window shown in its place is painted first.
    form.closing = true;
    form.meantShown = false;
    StopTimers(form);
    ShowWindow(form.hwnd, SW_HIDE);
    SetTimer(form.hwnd, kDestroyClosedFormTimer, USER_TIMER_MINIMUM, nullptr);
}

void CloseForm(const FormDescription& desc) {
    if (FormInstance* form = FindForm(&desc)) CloseFormInstance(*form);
}

bool IsFormLoaded(const FormDescription& desc) {
    const FormInstance* form = FindForm(&desc);
    return form && !form->closing;
}

void SetControlVisible(const FormDescription& desc, bool visible) {
    FormInstance* form = FindForm(&desc);
    if (!form) return;
    if (visible)
        ShowForm(*form);
    else {
        form->meantShown = false;
        ShowWindow(form->hwnd, SW_HIDE);
    }
}

void SetFormBackground(const FormDescription& desc, const ImageBytes& image) {
    FormInstance* form = FindForm(&desc);
    if (!form || form->background == &image) return;
    form->background = &image;
    ForgetPreparedPage(&desc);
    RedrawWindow(form->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

FormUpdate::FormUpdate(const FormDescription& desc) : form_(&desc) {
    FormInstance* form = FindForm(&desc);
    if (!form || form->updatesOpen++ > 0) return;
    form->pageChanged = false;
    // Stopping the redraw of a hidden form would show it when started again.
    if (IsWindowVisible(form->hwnd)) {
        // What a control owes the screen is painted first (the list's row as
        // the focus leaves it): stopping the redraw drops what is owed, and
        // would leave a control erased and unpainted until the new page.
        RedrawWindow(form->hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        SendMessageW(form->hwnd, WM_SETREDRAW, FALSE, 0);
        form->redrawStopped = true;
    }
}

FormUpdate::~FormUpdate() {
    FormInstance* form = FindForm(form_);
    if (!form || --form->updatesOpen > 0 || !form->redrawStopped) return;
    form->redrawStopped = false;
    SendMessageW(form->hwnd, WM_SETREDRAW, TRUE, 0);
    // Nothing the page shows changed: the screen shows it already.
    if (!form->pageChanged) return;
    // The new page composed off screen and put on the screen in one copy,
    // before the event loop comes round: painted on the screen, the form
    // and then each control would reach it as pieces of the page.
    if (ComposeShownForm(*form)) return;
    RedrawWindow(form->hwnd, nullptr, nullptr,
                 RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

const ImageBytes* GetFormBackground(const FormDescription& desc) {
    FormInstance* form = FindForm(&desc);
    return form ? form->background : nullptr;
}

unsigned GetFormDpi(const FormDescription& desc) {
    FormInstance* form = FindForm(&desc);
    return form ? form->dpi : kBaseDpi;
}

void SetFormState(const FormDescription& desc, FormState state) {
    // As the system's own command, which takes the forms it owns along.
    if (FormInstance* form = FindForm(&desc))
        SendMessageW(form->hwnd, WM_SYSCOMMAND,
                     state == FormState::Minimised ? SC_MINIMIZE : SC_RESTORE, 0);
}

HWND GetControlHandle(const FormDescription& desc) {
    FormInstance* form = FindForm(&desc);
    return form ? form->hwnd : nullptr;
}

}  // namespace WindowRuntime
