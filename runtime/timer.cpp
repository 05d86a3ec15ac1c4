/*
 * Timer controls run as timers of their form's window, one id per control made from its role.
 * StartTimer arms one when it is created. SetTimerPeriod, RestartTimers and StopTimers re-arm or
 * kill timers. The form's WM_TIMER reaches DispatchTimer, which calls the matching control's
 * handler.
 */
#include "runtime/control_kind.h"
#include "runtime/timers.h"
#include "runtime/window_runtime.h"

namespace WindowRuntime {
namespace Detail {
namespace {

// Role 3 gives id 103, clear of kDestroyClosedFormTimer.
constexpr UINT_PTR kFirstTimerId = 100;

UINT_PTR TimerId(const ControlInstance& c) {
    return kFirstTimerId + static_cast<UINT_PTR>(c.desc->role);
}

void Apply(ControlInstance& c, int milliseconds) {
    c.timerPeriod = milliseconds;
    // SetTimer with an existing id replaces its period rather than adding a second timer.
    if (milliseconds > 0)
        SetTimer(c.form->hwnd, TimerId(c), static_cast<UINT>(milliseconds), nullptr);
    else
        KillTimer(c.form->hwnd, TimerId(c));
}

void StartTimer(ControlInstance& c) {
    if (c.desc->timerPeriod > 0) Apply(c, c.desc->timerPeriod);
}

}  // namespace

const ControlKindEntry kTimerKind{
    .created = StartTimer,
};

void RestartTimers(FormInstance& form) {
    for (auto& c : form.controls)
        if (c->desc->kind == ControlKind::Timer) Apply(*c, c->desc->timerPeriod);
}

void StopTimers(FormInstance& form) {
    for (auto& c : form.controls)
        if (c->desc->kind == ControlKind::Timer) Apply(*c, 0);
}

void DispatchTimer(FormInstance& form, WPARAM id) {
    if (id == kDestroyClosedFormTimer) {
        KillTimer(form.hwnd, id);
        // A form no longer closing when its timer fires is kept.
        if (form.closing) DestroyWindow(form.hwnd);
        return;
    }
    for (auto& c : form.controls) {
        if (c->desc->kind == ControlKind::Timer && TimerId(*c) == id) {
            CallHandler(c->desc->handler);
            return;
        }
    }
}

}  // namespace Detail

void SetTimerPeriod(Control timer, int milliseconds) {
    Detail::ControlInstance* c = Detail::FindControl(timer);
    if (c && c->desc->kind == ControlKind::Timer) Detail::Apply(*c, milliseconds);
}

}  // namespace WindowRuntime
