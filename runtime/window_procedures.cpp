// The run time's window procedures: the form's, the one procedure of our own
// control classes, which hands each message to the control's kind, and the
// subclass that ties a system control's record to its window. What each kind
// does lives in its own file.
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>
#include <windowsx.h>

#include "runtime/accessible_object.h"
#include "runtime/control_kind.h"
#include "runtime/guard.h"
#include "runtime/instances.h"
#include "runtime/keyboard_focus.h"
#include "runtime/mechanism.h"
#include "runtime/painting.h"
#include "runtime/timers.h"
#include "runtime/window_runtime.h"

namespace WindowRuntime::Detail {

const wchar_t kFormClass[] = L"VantrelRuntimeForm";

namespace {

constexpr UINT_PTR kSubclassId = 1;

// The system hides a minimised window's owned forms and should show them
// again on its restore, but under Wine a restore from outside (the taskbar,
// another program) leaves them hidden: the scanning window then stays away
// for the rest of the detection. The forms the program still means to show
// are shown again, without taking the activation from their owner.
void ShowOwnedFormsAgain(HWND owner) {
    if (IsIconic(owner) || !IsWindowVisible(owner)) return;
    for (auto& f : S().forms) {
        if (f->hwnd && f->meantShown && !f->closing && GetWindow(f->hwnd, GW_OWNER) == owner &&
            !IsWindowVisible(f->hwnd))
            ShowWindow(f->hwnd, SW_SHOWNA);
    }
}

// Forms owned by this one go back in front of it. The system keeps owned
// windows above their owner, but under Wine the activation raises the
// owner's X window over them while their order still has them on top, and
// the X stacking then becomes their order: the owned form vanishes behind a
// click on its owner. A plain move to the top changes nothing in an order
// that has it there already; topmost and back restacks it for certain, and
// leaves it where it was in the order, in front of its owner.
void RaiseOwnedForms(HWND owner) {
    constexpr UINT kOrderOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    ShowOwnedFormsAgain(owner);
    for (auto& f : S().forms) {
        if (!f->hwnd || GetWindow(f->hwnd, GW_OWNER) != owner || !IsWindowVisible(f->hwnd))
            continue;
        SetWindowPos(f->hwnd, HWND_TOPMOST, 0, 0, 0, 0, kOrderOnly);
        SetWindowPos(f->hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, kOrderOnly);
    }
}

// Forms owned by this one move with it, as if they were part of it: the
// scanning window stays over the main window that the player drags.
void MoveOwnedForms(FormInstance& owner) {
    RECT now{};
    if (IsIconic(owner.hwnd) || !GetWindowRect(owner.hwnd, &now)) return;
    const POINT was = owner.place.value_or(POINT{now.left, now.top});
    owner.place = POINT{now.left, now.top};
    const int dx = now.left - was.x, dy = now.top - was.y;
    if (dx == 0 && dy == 0) return;
    for (auto& f : S().forms) {
        RECT rect{};
        if (!f->hwnd || GetWindow(f->hwnd, GW_OWNER) != owner.hwnd ||
            !GetWindowRect(f->hwnd, &rect))
            continue;
        SetWindowPos(f->hwnd, nullptr, rect.left + dx, rect.top + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

LRESULT FormMessage(FormInstance& form, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = form.hwnd;
    RelayToTooltip(form, message, wParam, lParam);
    switch (message) {
        case WM_ERASEBKGND:
            PaintFormBackground(hwnd, reinterpret_cast<HDC>(wParam), form.background,
                                GetSysColor(COLOR_BTNFACE), form.dpi);
            return 1;
        case WM_ACTIVATE:
            // The focus goes back to its control, not to the form, after a
            // message box or another window.
            if (LOWORD(wParam) == WA_INACTIVE) {
                RememberFocus(form);
                break;
            }
            // After the activation has done its raising.
            PostMessageW(hwnd, kRaiseOwnedForms, 0, 0);
            if (!HIWORD(wParam) && RestoreFocus(form)) return 0;
            break;
        case kRaiseOwnedForms:
            RaiseOwnedForms(hwnd);
            return 0;
        case WM_MOVE:
            MoveOwnedForms(form);
            break;
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED) ShowOwnedFormsAgain(hwnd);
            break;
        case WM_DPICHANGED:
            // Moved to a monitor of another scale: laid out again at the
            // place the system suggests, which keeps the window under the
            // pointer that drags it.
            ScaleForm(form, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case kPaintBackground:
            PaintBackgroundFor(hwnd, reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam),
                               form.background, GetSysColor(COLOR_BTNFACE), form.dpi);
            return 1;
        case WM_LBUTTONDOWN:
            if (form.desc->draggable) {
                // Dragging from any free point: let the system move the window
                // as if its caption had been grabbed.
                ReleaseCapture();
                SendMessageW(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
                return 0;
            }
            break;
        case WM_COMMAND:
        case WM_NOTIFY: {
            LRESULT result = 0;
            if (DispatchFromChild(message, wParam, lParam, result)) return result;
            break;
        }
        case WM_TIMER:
            DispatchTimer(form, wParam);
            return 0;
        case WM_CONTEXTMENU:
            if (form.desc->onContextMenu) {
                form.menuAt = ContextMenuPlace(form, lParam);
                CallHandler(form.desc->onContextMenu);
                form.menuAt.reset();
                return 0;
            }
            break;
        case WM_CLOSE:
            // Alt+F4, the taskbar's Close, Escape on a form that closes.
            if (form.desc->onClose) {
                CallHandler(form.desc->onClose);
                return 0;
            }
            if (form.startup) EndProgram(0);
            CloseFormInstance(form);
            return 0;
        case WM_GETOBJECT:
            if (const LRESULT answer = AnswerGetObject(hwnd, wParam, lParam)) return answer;
            break;
        case kRunDeferred:
            if (ControlInstance* c = ControlOfWindow(reinterpret_cast<HWND>(lParam)))
                if (const auto deferred = KindEntry(c->desc->kind).deferred) deferred(*c);
            return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The instance comes with the creation and goes with the window: its record
// is stored at WM_NCCREATE and removed at WM_NCDESTROY.
template <typename Instance>
Instance* CreationInstance(HWND hwnd, LPARAM lParam) {
    auto* instance =
        static_cast<Instance*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    instance->hwnd = hwnd;
    return instance;
}

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) SetFormOfWindow(hwnd, CreationInstance<FormInstance>(hwnd, lParam));
    FormInstance* form = FormOfWindow(hwnd);
    if (message == WM_NCDESTROY) {
        SetFormOfWindow(hwnd, nullptr);
        RemoveForm(form);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (!form) return DefWindowProcW(hwnd, message, wParam, lParam);
    return Guarded([&] { return FormMessage(*form, message, wParam, lParam); });
}

LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        SetControlOfWindow(hwnd, CreationInstance<ControlInstance>(hwnd, lParam));
    ControlInstance* c = ControlOfWindow(hwnd);
    if (message == WM_NCDESTROY) SetControlOfWindow(hwnd, nullptr);
    if (!c || message == WM_NCDESTROY) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_GETOBJECT)
        if (const LRESULT answer = AnswerGetObject(hwnd, wParam, lParam)) return answer;
    return Guarded(
        [&] { return KindEntry(c->desc->kind).windowProc(*c, message, wParam, lParam); });
}

// The pointer's messages with a point in the client area (the wheel's is on
// the screen).
bool IsPointerMessage(UINT message) {
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL &&
           message != WM_MOUSEHWHEEL;
}

// A system control takes the pointer's messages itself, where the form never
// sees them: its kind is told of the moves, and the form's tooltip gets them
// too.
void PointerOverControl(ControlInstance& c, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEMOVE)
        if (const auto moved = KindEntry(c.desc->kind).pointerMoved)
            moved(c, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    RelayToTooltip(c, message, wParam, lParam);
}

// The system's own control classes get the record after creation; this
// takes it away again with the window.
LRESULT CALLBACK SystemControlSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR) {
    if (IsPointerMessage(message)) {
        if (ControlInstance* c = ControlOfWindow(hwnd))
            Guarded([&] {
                PointerOverControl(*c, message, wParam, lParam);
                return LRESULT{0};
            });
    }
    if (message == WM_NCDESTROY) {
        SetControlOfWindow(hwnd, nullptr);
        RemoveWindowSubclass(hwnd, SystemControlSubclass, kSubclassId);
    }
    if (message == WM_GETOBJECT)
        if (const LRESULT answer = AnswerGetObject(hwnd, wParam, lParam)) return answer;
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

void RegisterWindowClass(const wchar_t* name, WNDPROC proc) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    RegisterClassExW(&wc);
}

}  // namespace

void RegisterClasses() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterWindowClass(kFormClass, FormProc);
    for (const ControlKindEntry* kind : AllKinds())
        if (kind->windowProc) RegisterWindowClass(kind->className, ControlProc);
}

void AdoptSystemControl(ControlInstance& c, HWND hwnd) {
    c.hwnd = hwnd;
    SetControlOfWindow(hwnd, &c);
    SetWindowSubclass(hwnd, SystemControlSubclass, kSubclassId, 0);
}

bool DispatchFromChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    if (message == WM_COMMAND) {
        ControlInstance* c = ControlOfWindow(reinterpret_cast<HWND>(lParam));
        if (!c) return false;
        const auto command = KindEntry(c->desc->kind).command;
        return command && command(*c, HIWORD(wParam));
    }
    if (message == WM_NOTIFY) {
        ControlInstance* c = ControlOfWindow(reinterpret_cast<const NMHDR*>(lParam)->hwndFrom);
        if (!c) return false;
        const auto notify = KindEntry(c->desc->kind).notify;
        return notify && notify(*c, lParam, result);
    }
    return false;
}

void PostDeferred(ControlInstance& c) {
    PostMessageW(c.form->hwnd, kRunDeferred, 0, reinterpret_cast<LPARAM>(c.hwnd));
}

}  // namespace WindowRuntime::Detail
