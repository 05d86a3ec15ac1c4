// The program's life: the run time's start, the start-up form and its loop,
// loading forms (modal ones with a loop of their own) and the end.
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>
#include <objbase.h>

#include <string_view>
#include <vector>

#include "base/fatal.h"
#include "runtime/images.h"
#include "runtime/instances.h"
#include "runtime/keyboard_focus.h"
#include "runtime/mechanism.h"
#include "runtime/timers.h"
#include "runtime/window_runtime.h"

namespace WindowRuntime {

using namespace Detail;

namespace {

void ReportFatalError(int code, std::string_view message) {
    ShowErrorMessage(message);
    EndProgram(code);
}

}  // namespace

void Initialize() {
    // The probe talks to COM on this thread, which must be a single-threaded apartment.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // No "insert a disk" boxes when the drive box or the disk query touches
    // an empty drive.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    Images::Start();
    RegisterClasses();
    SetFatalErrorHandler(ReportFatalError);
}

int RunProgram(const FormDescription& startup) {
    if (!CreateForm(startup, true)) return 1;
    CallHandler(startup.onCreated);
    RunEventLoop();
    return 0;
}

void RegisterExitRoutine(Handler routine) {
    S().exitRoutines.push_back(routine);
}

namespace {

// Shown, and created first when it is not open; false when it could not be.
// A form already open keeps the owner it was created with.
bool CreateOrShow(const FormDescription& desc, HWND owner) {
    FormInstance* open = FindForm(&desc);
    // A form closed but not yet destroyed is loaded anew, as it would be a
    // moment later.
    if (open && open->closing) {
        DestroyWindow(open->hwnd);
        open = nullptr;
    }
    if (open) {
        RestartTimers(*open);
        ShowForm(*open);
        return true;
    }
    if (!CreateForm(desc, false, owner)) return false;
    CallHandler(desc.onCreated);
    if (FormInstance* created = FindForm(&desc)) ShowForm(*created);
    return true;
}

}  // namespace

void LoadForm(const FormDescription& desc, const FormDescription& owner) {
    const FormInstance* ownerForm = FindForm(&owner);
    CreateOrShow(desc, ownerForm ? ownerForm->hwnd : nullptr);
}

void LoadForm(const FormDescription& desc, bool modal) {
    if (!CreateOrShow(desc, nullptr)) return;
    if (!modal) return;
    // Other forms take no input while the modal one is open.
    std::vector<HWND> disabled;
    for (auto& f : S().forms) {
        if (f->desc != &desc && IsWindowEnabled(f->hwnd)) {
            EnableWindow(f->hwnd, FALSE);
            disabled.push_back(f->hwnd);
        }
    }
    RunEventLoopWhileOpen(desc);
    for (HWND hwnd : disabled)
        if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
    // The form now in front was activated while it took no input, and its
    // control could not take the focus then: it takes it now.
    if (FormInstance* front = FormOfWindow(GetActiveWindow()))
        if (!IsChild(front->hwnd, GetFocus())) RestoreFocus(*front);
}

void EndProgram(int code) {
    if (!S().ending) {
        S().ending = true;
        for (Handler routine : S().exitRoutines) CallHandler(routine);
    }
    ExitProcess(static_cast<UINT>(code));
}

}  // namespace WindowRuntime
