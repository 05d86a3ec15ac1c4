#pragma once
#include <windows.h>

#include <span>

#include "runtime/control_kind.h"
#include "runtime/form.h"
#include "runtime/instances.h"

// What the files of the run time's mechanism share among themselves: the
// binding of windows to their records, the window classes and the event
// loop's ways in. The control kinds need none of it.
namespace WindowRuntime::Detail {

// --- The registry (form_registry.cpp) ---

// A window's record lives in a property of the window, from its creation to
// WM_NCDESTROY; null takes it away.
void SetFormOfWindow(HWND hwnd, FormInstance* form);
void SetControlOfWindow(HWND hwnd, ControlInstance* control);
// The form's record, and its controls' with it, leave the registry.
void RemoveForm(const FormInstance* form);
// Every control kind, in ControlKind's order.
std::span<const ControlKindEntry* const> AllKinds();

// --- The window procedures (window_procedures.cpp) ---

extern const wchar_t kFormClass[];
// The form's class and the classes of our own control kinds; the first call
// registers them, later ones do nothing.
void RegisterClasses();
// A control of one of the system's classes gets its record once created, and
// loses it with its window.
void AdoptSystemControl(ControlInstance& c, HWND hwnd);

// --- Whole forms (form_operations.cpp) ---

// Hidden at once, its timers stopped; destroyed once the event loop has
// nothing else to do (CloseForm, and the close command of a form that has no
// handler for it).
void CloseFormInstance(FormInstance& form);

// --- The event loop (event_loop.cpp) ---

// Until WM_QUIT, which stays posted for any loop further out.
void RunEventLoop();
// Until the form is closed or gone (a modal form's loop), or WM_QUIT.
void RunEventLoopWhileOpen(const FormDescription& form);

}  // namespace WindowRuntime::Detail
