// The event loop and the keys the run time routes itself before the focused
// control sees them: Tab, Ctrl+C, Escape, Enter and Alt+F4.
#include "runtime/control_kind.h"
#include "runtime/instances.h"
#include "runtime/keyboard_focus.h"
#include "runtime/mechanism.h"
#include "runtime/window_runtime.h"

namespace WindowRuntime {
namespace Detail {
namespace {

// The form's own keys: Escape as the form asks; Enter that no control took
// (buttons and the search box take it through their kinds) is swallowed, so
// that it never moves the focus.
bool FormKey(const MSG& msg, bool onControl) {
    if (msg.wParam == VK_RETURN) return onControl;
    FormInstance* form = FormOfWindow(GetAncestor(msg.hwnd, GA_ROOT));
    if (!form) return false;
    switch (form->desc->escape) {
        case EscapeKey::Close:
            PostMessageW(form->hwnd, WM_CLOSE, 0, 0);
            return true;
        case EscapeKey::CallHandler:
            CallHandler(form->desc->onEscape);
            return true;
        case EscapeKey::Ignore:
            break;
    }
    return false;
}

// Ctrl+C copies what the form offers; an edit box keeps it for its own text.
bool CopyKey(const MSG& msg) {
    if (msg.wParam != 'C' || !(GetKeyState(VK_CONTROL) & 0x8000)) return false;
    const ControlInstance* c = ControlOfWindow(msg.hwnd);
    if (c && c->desc->kind == ControlKind::EditBox) return false;
    FormInstance* form = FormOfWindow(GetAncestor(msg.hwnd, GA_ROOT));
    if (!form || !form->desc->onCopy) return false;
    CallHandler(form->desc->onCopy);
    return true;
}

// Alt+F4 asks the focused control's form to close, as the system's own key
// does, wherever the focus is: Wine's drop-down list box takes every Alt key
// for itself, open or closed, and Alt+F4 on the drive box did nothing. An
// open list is closed first, so that nothing of it stays on the screen.
bool CloseKey(const MSG& msg) {
    if (msg.message != WM_SYSKEYDOWN || msg.wParam != VK_F4 || !(HIWORD(msg.lParam) & KF_ALTDOWN))
        return false;
    FormInstance* form = FormOfWindow(GetAncestor(msg.hwnd, GA_ROOT));
    if (!form) return false;
    if (const ControlInstance* c = ControlOfWindow(msg.hwnd);
        c && c->desc->kind == ControlKind::DriveBox)
        SendMessageW(c->hwnd, CB_SHOWDROPDOWN, FALSE, 0);
    PostMessageW(form->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
}

// Keys that the run time handles itself, before the focused control sees them.
bool PreTranslate(const MSG& msg) {
    if (CloseKey(msg)) return true;
    if (msg.message != WM_KEYDOWN) return false;
    if (msg.wParam == VK_TAB) return MoveFocusByTab(msg);
    if (CopyKey(msg)) return true;
    if (msg.wParam != VK_ESCAPE && msg.wParam != VK_RETURN) return false;
    ControlInstance* c = ControlOfWindow(msg.hwnd);
    KeyRoute route = KeyRoute::Default;
    if (c) {
        if (const auto key = KindEntry(c->desc->kind).key) route = key(*c, msg);
    }
    switch (route) {
        case KeyRoute::ToControl:
            return false;
        case KeyRoute::Handled:
            return true;
        case KeyRoute::Default:
            break;
    }
    return FormKey(msg, c != nullptr);
}

// Runs the event loop until the predicate holds (checked after each message).
template <typename Done>
void RunLoopUntil(Done done) {
    MSG msg;
    while (!done()) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {  // WM_QUIT belongs to an outer loop
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (got < 0) return;
        DispatchOne(msg);
    }
}

}  // namespace

void DispatchOne(MSG& msg) {
    if (PreTranslate(msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

void RunEventLoop() {
    RunLoopUntil([] { return false; });
}

void RunEventLoopWhileOpen(const FormDescription& form) {
    RunLoopUntil([&form] {
        const FormInstance* open = FindForm(&form);
        return !open || open->closing;
    });
}

}  // namespace Detail

void ProcessPendingEvents() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        Detail::DispatchOne(msg);
    }
}

}  // namespace WindowRuntime
