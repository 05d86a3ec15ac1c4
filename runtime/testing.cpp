/*
 * Lets in-process tests stand in for the run time's message box, browser and right-click menu by
 * storing hooks in the shared state S(), which the run time reads before it shows the real thing.
 * Tests can also start the start-up form without the event loop, tear every form down, and pump
 * messages with a timeout.
 */
#include "runtime/testing.h"

#include "runtime/instances.h"
#include "runtime/window_runtime.h"

namespace WindowRuntime::Testing {

void SetMessageHook(MessageHook hook) {
    Detail::S().messageHook = std::move(hook);
}

void SetBrowserHook(BrowserHook hook) {
    Detail::S().browserHook = std::move(hook);
}

void SetMenuHook(MenuHook hook) {
    Detail::S().menuHook = std::move(hook);
}

ScreenPoint LastMenuPlace() {
    return {Detail::S().lastMenuAt.x, Detail::S().lastMenuAt.y};
}

void CreateStartupForm(const FormDescription& startup) {
    if (Detail::CreateForm(startup, true)) Detail::CallHandler(startup.onCreated);
}

void DestroyAllForms() {
    auto& forms = Detail::S().forms;
    // The loop ends only if destroying the last form's window takes that form off the list. A form
    // whose window is already gone is popped directly.
    while (!forms.empty()) {
        HWND hwnd = forms.back()->hwnd;
        if (hwnd && IsWindow(hwnd))
            DestroyWindow(hwnd);
        else
            forms.pop_back();
    }
    Detail::S().exitRoutines.clear();
    ProcessPendingEvents();
}

// The predicate is checked after each pump, so one that already holds returns true even with a
// zero timeout. The unsigned subtraction survives GetTickCount wrapping around. Each idle wait
// lasts up to 10 ms, so a 100 ms timeout takes about ten rounds.
bool PumpUntil(const std::function<bool()>& done, int timeoutMilliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        ProcessPendingEvents();
        if (done()) return true;
        if (static_cast<int>(GetTickCount() - start) >= timeoutMilliseconds) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void PumpFor(int milliseconds) {
    // The predicate never holds, so this always runs until the timeout.
    PumpUntil([] { return false; }, milliseconds);
}

}  // namespace WindowRuntime::Testing
