#pragma once
#include <windows.h>

#include "runtime/instances.h"

// Timers have no window of their own: each is a timer of its form, known by
// an id made from its role.
namespace WindowRuntime::Detail {

// Every timer of the form back to its described period.
void RestartTimers(FormInstance& form);
// Every timer of the form stopped: a closed form ticks no more.
void StopTimers(FormInstance& form);
// The form's own timer that destroys it once closed; the controls' timers
// have ids of their own above it.
constexpr UINT_PTR kDestroyClosedFormTimer = 1;
// WM_TIMER of a form: runs the handler of the timer with that id.
void DispatchTimer(FormInstance& form, WPARAM id);

}  // namespace WindowRuntime::Detail
