// Tooltips over controls, from the common controls' tooltip window: one per
// form, owned by it and gone with it. Labels let the pointer through to the
// form, so a label's tool is its rectangle on the form; any other control's
// is its own window.
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <utility>

#include "runtime/instances.h"
#include "runtime/window_runtime.h"
#include "win/text.h"

namespace WindowRuntime {

namespace {

// Wide enough for a sentence; longer text wraps, and "\r\n" breaks lines.
constexpr int kTooltipWidth = 400;
// A tooltip stays while the pointer rests, long enough to read a few lines.
constexpr int kShowMilliseconds = 30000;
// Older tooltips take the buffer's size on trust; this is more than any tip.
constexpr std::size_t kReadBackUnits = 4096;

HWND TooltipOf(Detail::FormInstance& form) {
    if (form.tooltip && IsWindow(form.tooltip)) return form.tooltip;
    form.tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                   WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form.hwnd, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    if (form.tooltip) {
        Detail::ScaleTooltip(form);
        SendMessageW(form.tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, kShowMilliseconds);
    }
    return form.tooltip;
}

// The window that hears the pointer over the control, which the tooltip
// also finds under the pointer when its delay is up: a label lets the pointer
// through to its form; any other control takes it itself.
HWND ToolWindow(const Detail::ControlInstance& c) {
    return c.desc->kind == ControlKind::TransparentLabel ? c.form->hwnd : c.hwnd;
}

TOOLINFOW ToolFor(const Detail::ControlInstance& c) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = ToolWindow(c);
    tool.uId = static_cast<UINT_PTR>(c.desc->role) + 1;
    return tool;
}

// The control's rectangle in its tool window while it shows; an empty one
// while it is hidden, so that a page without the control shows no tip over
// its place.
RECT ToolRect(const Detail::ControlInstance& c) {
    RECT rect{};
    if (!(GetWindowLongW(c.hwnd, GWL_STYLE) & WS_VISIBLE)) return rect;
    if (ToolWindow(c) == c.hwnd) {
        GetClientRect(c.hwnd, &rect);
        return rect;
    }
    GetWindowRect(c.hwnd, &rect);
    MapWindowPoints(nullptr, c.form->hwnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

void Detail::ScaleTooltip(FormInstance& form) {
    if (!form.tooltip) return;
    SendMessageW(form.tooltip, TTM_SETMAXTIPWIDTH, 0, Scaled(form, kTooltipWidth));
    // The labels' font, not the system's: where programs that are not Unicode
    // get a Western code page, the system's tooltip font has no Chinese
    // glyphs. Set before the old font goes, which the tip may be drawn with.
    win::Font font = MakeControlFont(nullptr, 0, form.dpi);
    if (!font) return;
    SendMessageW(form.tooltip, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    form.tooltipFont = std::move(font);
}

void Detail::SyncTooltipArea(ControlInstance& c) {
    if (c.tooltip.empty() || !c.form->tooltip) return;
    TOOLINFOW tool = ToolFor(c);
    tool.rect = ToolRect(c);
    SendMessageW(c.form->tooltip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The form hands the tooltip the pointer's moves itself instead of letting
// each tool subclass it: the tools share the form's window, and deleting any
// one of them takes that window's subclass away from the rest, so a line
// whose tip was added before another line's was deleted stayed silent.
void Detail::RelayToTooltip(const FormInstance& form, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!form.tooltip || message < WM_MOUSEFIRST || message > WM_MOUSELAST) return;
    MSG relayed{form.hwnd, message, wParam, lParam, 0, {}};
    SendMessageW(form.tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void Detail::RelayToTooltip(const ControlInstance& c, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!c.form->tooltip) return;
    MSG relayed{c.hwnd, message, wParam, lParam, 0, {}};
    SendMessageW(c.form->tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void SetControlTooltip(Control control, std::string_view text) {
    Detail::ControlInstance* c = Detail::FindControl(control);
    if (!c || !c->hwnd) return;
    Detail::FormInstance& form = *c->form;
    HWND tooltip = TooltipOf(form);
    if (!tooltip) return;
    TOOLINFOW tool = ToolFor(*c);
    SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    c->tooltip.clear();
    if (text.empty()) return;
    c->tooltip = win::Utf8ToUtf16(text);
    tool.rect = ToolRect(*c);
    tool.lpszText = c->tooltip.data();
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::string GetControlTooltip(Control control) {
    Detail::ControlInstance* c = Detail::FindControl(control);
    if (!c || !c->form->tooltip) return {};
    TOOLINFOW tool = ToolFor(*c);
    if (!SendMessageW(c->form->tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) {
        return {};
    }
    // The tooltip keeps its own copy, but hands back no more than its first
    // 80 characters or so: what it holds must begin the recorded text.
    std::wstring text(std::max<std::size_t>(c->tooltip.size() + 1, kReadBackUnits), L'\0');
    tool.lpszText = text.data();
    SendMessageW(c->form->tooltip, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    text.resize(std::wcslen(text.c_str()));
    if (text.empty() || !std::wstring_view(c->tooltip).starts_with(text))
        return win::Utf16ToUtf8(text);
    return win::Utf16ToUtf8(c->tooltip);
}

}  // namespace WindowRuntime
