// What a screen reader hears of each form and control: its role from its
// kind, its name from the program or the form's table where the window's
// text does not say it, and the win events that tell a reader something
// changed without the focus moving.
// clang-format off
#include <windows.h>  // before oleacc.h and commctrl.h, which need its types
#include <commctrl.h>
#include <oleacc.h>
// clang-format on

#include <vector>

#include "runtime/accessible_object.h"
#include "runtime/instances.h"
#include "runtime/window_runtime.h"
#include "win/text.h"
#include "win/window_text.h"

namespace WindowRuntime {
namespace Detail {
namespace {

// A transparent label counts as a link only when its table entry gives it a hand cursor and a
// handler as well; without either it stays static text.
bool IsLink(const ControlInstance& c) {
    return c.desc->kind == ControlKind::TransparentLabel && c.desc->handCursor && c.desc->handler;
}

// Canvas and Timer get 0, and a role of 0 makes the accessible object ask the standard object for
// the role instead.
long RoleOfKind(const ControlInstance& c) {
    switch (c.desc->kind) {
        case ControlKind::PushButton:
            return ROLE_SYSTEM_PUSHBUTTON;
        case ControlKind::TransparentLabel:
            return IsLink(c) ? ROLE_SYSTEM_LINK : ROLE_SYSTEM_STATICTEXT;
        case ControlKind::EditBox:
            return ROLE_SYSTEM_TEXT;
        case ControlKind::ListView:
            return ROLE_SYSTEM_LIST;
        case ControlKind::DriveBox:
            return ROLE_SYSTEM_COMBOBOX;
        case ControlKind::PictureBox:
            return ROLE_SYSTEM_GRAPHIC;
        case ControlKind::Canvas:
        case ControlKind::Timer:
            break;
    }
    return 0;
}

// Whether a reader's name for the control is its window text as it stands.
bool NameFollowsText(const ControlInstance& c) {
    // A caption prefix does not stop the name following the text, because NameOf still appends the
    // window text after it.
    return c.accessibleName.empty() && !c.desc->accessibleName;
}

// Precedence: a name set at run time, then the table's fixed name, then the window text, prefixed
// by the table's caption when it has one.
std::wstring NameOf(const ControlInstance& c) {
    if (!c.accessibleName.empty()) return c.accessibleName;
    if (c.desc->accessibleName) return win::Utf8ToUtf16(c.desc->accessibleName);
    std::wstring text = win::WideWindowText(c.hwnd);
    if (c.desc->accessibleCaption) return win::Utf8ToUtf16(c.desc->accessibleCaption) + text;
    return text;
}

// A list's row as its columns read, joined by ", ": every column the list
// has flows in, the one added after the table's too.
void ListItemFacts(const ControlInstance& c, int index, AccessibleFacts& facts) {
    // The extra column is counted on top of the table's columns, so a three-column table with the
    // extra column reads four.
    const Control list{c.form->desc, c.desc->role};
    const int columns = c.desc->columnCount + (c.extraColumn ? 1 : 0);
    std::string name;
    for (int column = 0; column < columns; ++column) {
        const std::string text = ListGetItemText(list, index, column);
        // Empty cells are skipped so no doubled separators appear: cells "a", "", "c" give "a, c".
        if (text.empty()) continue;
        if (!name.empty()) name += ", ";
        name += text;
    }
    facts.hasName = true;
    facts.name = win::Utf8ToUtf16(name);
    facts.role = ROLE_SYSTEM_LISTITEM;
    facts.addedState = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    const auto state = static_cast<UINT>(
        SendMessageW(c.hwnd, LVM_GETITEMSTATE, index, LVIS_SELECTED | LVIS_FOCUSED));
    if (state & LVIS_SELECTED) facts.addedState |= STATE_SYSTEM_SELECTED;
    // A list keeps its focused item after keyboard focus leaves, so the item is reported focused
    // only while the list window itself has focus.
    if ((state & LVIS_FOCUSED) && GetFocus() == c.hwnd) facts.addedState |= STATE_SYSTEM_FOCUSED;
}

bool ControlFacts(const ControlInstance& c, long child, AccessibleFacts& facts) {
    // Items are numbered from 1, so child 1 is row 0; only list views have items, and false lets
    // the standard object answer for anything else.
    if (child > 0) {
        if (c.desc->kind != ControlKind::ListView) return false;
        ListItemFacts(c, static_cast<int>(child - 1), facts);
        return true;
    }
    facts.hasName = true;
    facts.name = NameOf(c);
    facts.role = RoleOfKind(c);
    // Edit and drive boxes also report their window text as their value, separate from the name.
    if (c.desc->kind == ControlKind::EditBox || c.desc->kind == ControlKind::DriveBox) {
        facts.hasValue = true;
        facts.value = win::WideWindowText(c.hwnd);
    }
    // The availability callback is optional and is called only when set.
    if (c.desc->isUnavailable && c.desc->isUnavailable())
        facts.addedState |= STATE_SYSTEM_UNAVAILABLE;
    return true;
}

// Window maps to 0, which leaves the role to the standard object.
long SystemRole(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Dialog:
            return ROLE_SYSTEM_DIALOG;
        case AccessibleRole::Alert:
            return ROLE_SYSTEM_ALERT;
        case AccessibleRole::ProgressBar:
            return ROLE_SYSTEM_PROGRESSBAR;
        case AccessibleRole::Window:
            break;
    }
    return 0;
}

bool FormFacts(const FormInstance& form, AccessibleFacts& facts) {
    if (form.desc->accessibleName) {
        facts.hasName = true;
        facts.name = win::Utf8ToUtf16(form.desc->accessibleName);
    }
    facts.role = SystemRole(form.desc->accessibleRole);
    return true;
}

// Windows of the program's own making, with what a reader hears of them.
struct DescribedWindow {
    HWND hwnd;
    WindowAccessibility facts;
};
// A function-local static shared by the subclass procedure and SetWindowAccessibility; entries
// leave on WM_NCDESTROY or when a window is described again.
std::vector<DescribedWindow>& DescribedWindows() {
    static std::vector<DescribedWindow> windows;
    return windows;
}

const DescribedWindow* FindDescribed(HWND hwnd) {
    for (const DescribedWindow& described : DescribedWindows())
        if (described.hwnd == hwnd) return &described;
    return nullptr;
}

bool DescribedFacts(const DescribedWindow& described, AccessibleFacts& facts) {
    if (described.facts.name) {
        facts.hasName = true;
        facts.name = win::Utf8ToUtf16(described.facts.name);
    }
    facts.role = SystemRole(described.facts.role);
    if (described.facts.value) {
        facts.hasValue = true;
        facts.value = win::Utf8ToUtf16(described.facts.value());
    }
    return true;
}

// The same id must be given to SetWindowSubclass and RemoveWindowSubclass for the removal to find
// this subclass.
constexpr UINT_PTR kDescribedSubclassId = 2;

LRESULT CALLBACK DescribedWindowSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR) {
    // AnswerGetObject returns 0 for object IDs other than the client area or for windows without
    // facts; the message then goes on to the default handling.
    if (message == WM_GETOBJECT)
        if (const LRESULT answer = AnswerGetObject(hwnd, wParam, lParam)) return answer;
    // Dropping the entry and the subclass here means no facts outlive the window under its old
    // handle.
    if (message == WM_NCDESTROY) {
        std::erase_if(DescribedWindows(),
                      [hwnd](const DescribedWindow& d) { return d.hwnd == hwnd; });
        RemoveWindowSubclass(hwnd, DescribedWindowSubclass, kDescribedSubclassId);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

void Notify(HWND hwnd, DWORD event) {
    if (hwnd) NotifyWinEvent(event, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace

bool AccessibleFactsOf(HWND hwnd, long child, AccessibleFacts& facts) {
    // Controls are checked before forms and forms before described windows; only list controls
    // have items, so the others answer only for CHILDID_SELF.
    if (const ControlInstance* c = ControlOfWindow(hwnd)) return ControlFacts(*c, child, facts);
    if (const FormInstance* form = FormOfWindow(hwnd))
        return child == CHILDID_SELF && FormFacts(*form, facts);
    if (const DescribedWindow* described = FindDescribed(hwnd))
        return child == CHILDID_SELF && DescribedFacts(*described, facts);
    return false;
}

// Zero makes get_accChildCount fall back to the standard object's count.
long AccessibleItemCountOf(HWND hwnd) {
    const ControlInstance* c = ControlOfWindow(hwnd);
    if (!c || c->desc->kind != ControlKind::ListView) return 0;
    return ListGetItemCount(Control{c->form->desc, c->desc->role});
}

void NoteTextChanged(const ControlInstance& c) {
    // No event while the name is fixed by the program or table, or while the control is hidden.
    if (NameFollowsText(c) && IsWindowVisible(c.hwnd)) Notify(c.hwnd, EVENT_OBJECT_NAMECHANGE);
}

void AnnounceFormShown(const FormInstance& form) {
    // Only forms whose role is Alert raise the system alert event when shown.
    if (form.desc->accessibleRole == AccessibleRole::Alert) Notify(form.hwnd, EVENT_SYSTEM_ALERT);
}

}  // namespace Detail

void SetControlAccessibleName(Control control, std::string_view name) {
    Detail::ControlInstance* c = Detail::FindControl(control);
    if (!c) return;
    std::wstring wide = win::Utf8ToUtf16(name);
    // Setting the same name again raises no event.
    if (wide == c->accessibleName) return;
    c->accessibleName = std::move(wide);
    // The name is stored even before the control has a window; NameOf uses it once one exists, but
    // no event is raised then.
    if (c->hwnd && IsWindowVisible(c->hwnd)) Detail::Notify(c->hwnd, EVENT_OBJECT_NAMECHANGE);
}

std::string GetControlAccessibleName(Control control) {
    const Detail::ControlInstance* c = Detail::FindControl(control);
    // Empty when the control is unknown or has no window yet.
    return c && c->hwnd ? win::Utf16ToUtf8(Detail::NameOf(*c)) : std::string();
}

void SetWindowAccessibility(HWND window, const WindowAccessibility& facts) {
    if (!window) return;
    auto& windows = Detail::DescribedWindows();
    // Any earlier entry is dropped first so describing a window again replaces its facts rather
    // than adding a second entry; if the subclass cannot be installed, the window is left with
    // none.
    std::erase_if(windows, [window](const Detail::DescribedWindow& d) { return d.hwnd == window; });
    if (!SetWindowSubclass(window, Detail::DescribedWindowSubclass, Detail::kDescribedSubclassId,
                           0))
        return;
    windows.push_back({window, facts});
}

// Show is sent before the name change, so a reader learns the control exists before hearing its
// current name.
void AnnounceControl(Control control) {
    HWND hwnd = Detail::WindowOf(control);
    if (!hwnd || !IsWindowVisible(hwnd)) return;
    Detail::Notify(hwnd, EVENT_OBJECT_SHOW);
    Detail::Notify(hwnd, EVENT_OBJECT_NAMECHANGE);
}

}  // namespace WindowRuntime
