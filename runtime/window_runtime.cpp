// The run time's mechanism: the registry of forms and controls, the form's
// window procedure, the one procedure of our own control classes, the event
// loop with its key handling, and the dispatch to the control kinds through
// their table. What each kind does lives in its own file.
#include "runtime/window_runtime.h"

#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "runtime/control_kind.h"
#include "runtime/images.h"
#include "runtime/instances.h"
#include "runtime/keyboard_focus.h"
#include "runtime/painting.h"
#include "runtime/timers.h"

namespace WindowRuntime {
namespace Detail {
namespace {

constexpr char kFormClass[] = "VantrelRuntimeForm";
constexpr char kFormProperty[] = "VantrelRuntimeForm";
constexpr char kControlProperty[] = "VantrelRuntimeControl";
constexpr UINT_PTR kSubclassId = 1;
constexpr char kDefaultFontFace[] = "宋体";
constexpr int kDefaultFontHeight = 12;

// Indexed by ControlKind, in its order.
const ControlKindEntry* const kKinds[] = {
    &kPushButtonKind, &kLabelKind,      &kEditBoxKind, &kListViewKind,
    &kDriveBoxKind,   &kPictureBoxKind, &kCanvasKind,  &kTimerKind,
};
static_assert(std::size(kKinds) == static_cast<std::size_t>(ControlKind::Timer) + 1);

// Last resort for anything thrown out of our own code: the report, then the
// end, before the exception can reach the system's frames.
[[noreturn]] void ReportEscapedException() {
    std::string what = "未知错误";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    FatalError(kFatalUnexpected, "程序内部错误：" + what);
}

template <typename Body>
LRESULT Guarded(Body body) noexcept {
    try {
        return body();
    } catch (...) {
        ReportEscapedException();
    }
}

}  // namespace

State& S() {
    static State state;
    return state;
}

const ControlKindEntry& KindEntry(ControlKind kind) {
    return *kKinds[static_cast<std::size_t>(kind)];
}

FormInstance* FindForm(const FormDescription* desc) {
    for (auto& form : S().forms)
        if (form->desc == desc && form->hwnd) return form.get();
    return nullptr;
}

FormInstance* FormOfWindow(HWND hwnd) {
    return hwnd ? static_cast<FormInstance*>(GetPropA(hwnd, kFormProperty)) : nullptr;
}

ControlInstance* FindControl(Control control) {
    FormInstance* form = FindForm(control.form);
    if (!form) return nullptr;
    for (auto& c : form->controls)
        if (c->desc->role == control.role) return c.get();
    return nullptr;
}

ControlInstance* ControlOfWindow(HWND hwnd) {
    return hwnd ? static_cast<ControlInstance*>(GetPropA(hwnd, kControlProperty)) : nullptr;
}

HWND WindowOf(Control control) {
    ControlInstance* c = FindControl(control);
    return c ? c->hwnd : nullptr;
}

void CallHandler(Handler handler) {
    if (!handler) return;
    Guarded([handler] {
        handler();
        return LRESULT{0};
    });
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
    PostMessageA(c.form->hwnd, kRunDeferred, 0, reinterpret_cast<LPARAM>(c.hwnd));
}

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
            PostMessageA(form->hwnd, WM_CLOSE, 0, 0);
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

// Keys that the run time handles itself, before the focused control sees them.
bool PreTranslate(const MSG& msg) {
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
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {  // WM_QUIT belongs to an outer loop
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (got < 0) return;
        DispatchOne(msg);
    }
}

LRESULT FormMessage(FormInstance& form, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = form.hwnd;
    switch (message) {
        case WM_ERASEBKGND:
            PaintFormBackground(hwnd, reinterpret_cast<HDC>(wParam), form.background,
                                GetSysColor(COLOR_BTNFACE));
            return 1;
        case WM_ACTIVATE:
            // The focus goes back to its control, not to the form, after a
            // message box or another window.
            if (LOWORD(wParam) == WA_INACTIVE) {
                RememberFocus(form);
                break;
            }
            if (!HIWORD(wParam) && RestoreFocus(form)) return 0;
            break;
        case kPaintBackground:
            PaintBackgroundFor(hwnd, reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam),
                               form.background, GetSysColor(COLOR_BTNFACE));
            return 1;
        case WM_LBUTTONDOWN:
            if (form.desc->draggable) {
                // Dragging from any free point: let the system move the window
                // as if its caption had been grabbed.
                ReleaseCapture();
                SendMessageA(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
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
                CallHandler(form.desc->onContextMenu);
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
            DestroyWindow(hwnd);
            return 0;
        case kDestroyForm:
            DestroyWindow(hwnd);
            return 0;
        case kRunDeferred:
            if (ControlInstance* c = ControlOfWindow(reinterpret_cast<HWND>(lParam)))
                if (const auto deferred = KindEntry(c->desc->kind).deferred) deferred(*c);
            return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The instance comes with the creation and goes with the window: stored at
// WM_NCCREATE, its property removed at WM_NCDESTROY.
template <typename Instance>
void StoreCreationInstance(HWND hwnd, LPARAM lParam, const char* property) {
    auto* instance =
        static_cast<Instance*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    instance->hwnd = hwnd;
    SetPropA(hwnd, property, instance);
}

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) StoreCreationInstance<FormInstance>(hwnd, lParam, kFormProperty);
    FormInstance* form = FormOfWindow(hwnd);
    if (message == WM_NCDESTROY) {
        RemovePropA(hwnd, kFormProperty);
        auto& forms = S().forms;
        forms.erase(std::remove_if(forms.begin(), forms.end(),
                                   [form](const auto& f) { return f.get() == form; }),
                    forms.end());
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    if (!form) return DefWindowProcA(hwnd, message, wParam, lParam);
    return Guarded([&] { return FormMessage(*form, message, wParam, lParam); });
}

LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        StoreCreationInstance<ControlInstance>(hwnd, lParam, kControlProperty);
    ControlInstance* c = ControlOfWindow(hwnd);
    if (message == WM_NCDESTROY) RemovePropA(hwnd, kControlProperty);
    if (!c || message == WM_NCDESTROY) return DefWindowProcA(hwnd, message, wParam, lParam);
    return Guarded(
        [&] { return KindEntry(c->desc->kind).windowProc(*c, message, wParam, lParam); });
}

// The system's own control classes get the property after creation; this
// takes it away again with the window.
LRESULT CALLBACK SystemControlSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR) {
    if (message == WM_NCDESTROY) {
        RemovePropA(hwnd, kControlProperty);
        RemoveWindowSubclass(hwnd, SystemControlSubclass, kSubclassId);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

void RegisterWindowClass(const char* name, WNDPROC proc) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
    RegisterClassExA(&wc);
}

void RegisterClasses() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterWindowClass(kFormClass, FormProc);
    for (const ControlKindEntry* kind : kKinds)
        if (kind->windowProc) RegisterWindowClass(kind->className, ControlProc);
}

win::Font MakeFont(const char* face, int height) {
    LOGFONTA lf{};
    lf.lfHeight = -(height > 0 ? height : kDefaultFontHeight);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = GB2312_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    lstrcpynA(lf.lfFaceName, face ? face : kDefaultFontFace, LF_FACESIZE);
    return win::Font(CreateFontIndirectA(&lf));
}

void CreateControl(FormInstance& form, ControlInstance& c) {
    const ControlDescription& d = *c.desc;
    const ControlKindEntry& kind = KindEntry(d.kind);
    c.color = d.color;
    c.image = d.image;
    c.timerPeriod = d.timerPeriod;
    if (kind.prepare) kind.prepare(c);
    if (kind.className) {
        HWND parent = form.hwnd;
        if (d.parentRole != kOnForm) {
            if (HWND canvas = WindowOf(Control{form.desc, d.parentRole})) parent = canvas;
        }
        // Overlapping controls paint in their stacking order, not in whatever
        // order their paint messages happen to arrive.
        const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (d.visible ? WS_VISIBLE : 0) | kind.style |
                            (IsTabStop(*form.desc, d.role) ? WS_TABSTOP : 0);
        const int height = kind.windowHeight ? kind.windowHeight(d) : d.height;
        HWND hwnd =
            CreateWindowExA(0, kind.className, kind.textAtCreation ? d.text : "", style, d.x, d.y,
                            d.width, height, parent, nullptr, GetModuleHandleA(nullptr), &c);
        if (!hwnd) return;
        if (!kind.windowProc) {
            c.hwnd = hwnd;
            SetPropA(hwnd, kControlProperty, &c);
            SetWindowSubclass(hwnd, SystemControlSubclass, kSubclassId, 0);
        }
        c.font = MakeFont(d.fontFace, d.fontHeight);
        SendMessageA(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(c.font.Get()), FALSE);
    }
    if (kind.created) kind.created(c);
}

RECT CentredRect(int width, int height) {
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const int x = work.left + (work.right - work.left - width) / 2;
    const int y = work.top + (work.bottom - work.top - height) / 2;
    return RECT{x, y, x + width, y + height};
}

void ReportFatalError(int code, std::string_view message) {
    ShowErrorMessage(message);
    EndProgram(code);
}

}  // namespace

FormInstance* CreateForm(const FormDescription& desc, bool startup) {
    RegisterClasses();
    auto owned = std::make_unique<FormInstance>();
    FormInstance* form = owned.get();
    form->desc = &desc;
    form->startup = startup;
    for (std::size_t i = 0; i < desc.controlCount; ++i) {
        form->controls.push_back(std::make_unique<ControlInstance>());
        form->controls.back()->desc = &desc.controls[i];
        form->controls.back()->form = form;
    }
    S().forms.push_back(std::move(owned));
    const RECT rect = CentredRect(desc.width, desc.height);
    const DWORD style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    const DWORD exStyle = desc.showInTaskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
    if (!CreateWindowExA(exStyle, kFormClass, desc.title, style, rect.left, rect.top, desc.width,
                         desc.height, nullptr, nullptr, GetModuleHandleA(nullptr), form)) {
        auto& forms = S().forms;
        forms.erase(std::remove_if(forms.begin(), forms.end(),
                                   [form](const auto& f) { return f.get() == form; }),
                    forms.end());
        return nullptr;
    }
    for (auto& c : form->controls) CreateControl(*form, *c);
    // Label text stays readable where a label overlaps a picture: labels go
    // on top and paint the picture under their text themselves.
    for (auto& c : form->controls)
        if (c->desc->kind == ControlKind::TransparentLabel && c->hwnd)
            SetWindowPos(c->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return form;
}

void ShowForm(FormInstance& form) {
    if (ShowPreparedPage(form)) {
        SetForegroundWindow(form.hwnd);
        return;
    }
    ShowWindow(form.hwnd, SW_SHOW);
    // Every control painted now, before the event loop comes round and
    // before the activation talks to the display: a form shown from inside a
    // handler that then dispatches messages as it works (the scanning window
    // during the detection) would otherwise appear piece by piece, its
    // controls black until their turn.
    RedrawWindow(form.hwnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SetForegroundWindow(form.hwnd);
}

void DispatchOne(MSG& msg) {
    if (PreTranslate(msg)) return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

}  // namespace Detail

using namespace Detail;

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
    RunLoopUntil([] { return false; });
    return 0;
}

void RegisterExitRoutine(Handler routine) {
    S().exitRoutines.push_back(routine);
}

void LoadForm(const FormDescription& desc, bool modal) {
    if (FormInstance* open = FindForm(&desc)) {
        RestartTimers(*open);
        ShowForm(*open);
    } else {
        if (!CreateForm(desc, false)) return;
        CallHandler(desc.onCreated);
        if (FormInstance* created = FindForm(&desc)) ShowForm(*created);
    }
    if (!modal) return;
    // Other forms take no input while the modal one is open.
    std::vector<HWND> disabled;
    for (auto& f : S().forms) {
        if (f->desc != &desc && IsWindowEnabled(f->hwnd)) {
            EnableWindow(f->hwnd, FALSE);
            disabled.push_back(f->hwnd);
        }
    }
    RunLoopUntil([&desc] { return FindForm(&desc) == nullptr; });
    for (HWND hwnd : disabled)
        if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
}

void EndProgram(int code) {
    if (!S().ending) {
        S().ending = true;
        for (Handler routine : S().exitRoutines) CallHandler(routine);
    }
    ExitProcess(static_cast<UINT>(code));
}

void ProcessPendingEvents() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        DispatchOne(msg);
    }
}

}  // namespace WindowRuntime
