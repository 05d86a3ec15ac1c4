// Creation: a form's window and its controls' built from the form's table,
// and the form's showing.
#include <memory>

#include "runtime/accessible_object.h"
#include "runtime/control_kind.h"
#include "runtime/instances.h"
#include "runtime/keyboard_focus.h"
#include "runtime/mechanism.h"
#include "win/dpi.h"
#include "win/fonts.h"
#include "win/text.h"

namespace WindowRuntime::Detail {
namespace {

constexpr wchar_t kDefaultFontFace[] = L"宋体";
constexpr int kDefaultFontHeight = 12;

}  // namespace

win::Font MakeControlFont(const char* face, int height, unsigned dpi) {
    LOGFONTW lf{};
    lf.lfHeight = -ScaleToDpi(height > 0 ? height : kDefaultFontHeight, dpi);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = GB2312_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    const std::wstring chosen =
        win::FaceWithChineseGlyphs(face ? win::Utf8ToUtf16(face) : std::wstring(kDefaultFontFace));
    lstrcpynW(lf.lfFaceName, chosen.c_str(), LF_FACESIZE);
    return win::Font(CreateFontIndirectW(&lf));
}

namespace {

// The control's place at the form's scale. Its edges are scaled, not its
// size: controls side by side at 100% stay side by side, neither apart nor
// one over the other, whatever the rounding.
RECT ScaledPlace(const FormInstance& form, const ControlInstance& c) {
    const ControlDescription& d = *c.desc;
    const ControlKindEntry& kind = KindEntry(d.kind);
    const int height = kind.windowHeight ? kind.windowHeight(d) : d.height;
    return RECT{Scaled(form, d.x), Scaled(form, d.y), Scaled(form, d.x + d.width),
                Scaled(form, d.y + height)};
}

// Set before the old font goes, which the control may still be drawing with.
void SetScaledFont(const FormInstance& form, ControlInstance& c) {
    win::Font font = MakeControlFont(c.desc->fontFace, c.desc->fontHeight, form.dpi);
    SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    c.font = std::move(font);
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
        const RECT place = ScaledPlace(form, c);
        // The window ID is the role plus one (0 is no ID), so that a program
        // outside can tell the controls apart without knowing where they sit.
        const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(d.role + 1));
        const std::wstring text = kind.textAtCreation ? win::Utf8ToUtf16(d.text) : std::wstring();
        HWND hwnd = CreateWindowExW(0, kind.className, text.c_str(), style, place.left, place.top,
                                    place.right - place.left, place.bottom - place.top, parent, id,
                                    GetModuleHandleW(nullptr), &c);
        if (!hwnd) return;
        if (!kind.windowProc) AdoptSystemControl(c, hwnd);
        SetScaledFont(form, c);
    }
    if (kind.created) kind.created(c);
}

// The scale of the display the form will be shown on, before it has a
// window: the primary display's, where a form is centred.
unsigned ScaleForNewForm() {
    return win::SystemDpi();
}

// A form with an owner belongs over it: centred on the owner wherever the
// owner has been dragged, not on the screen. One without is centred on the
// work area.
RECT CentredRect(int width, int height, HWND owner) {
    RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (!owner || !GetWindowRect(owner, &around))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &around, 0);
    const int x = around.left + (around.right - around.left - width) / 2;
    const int y = around.top + (around.bottom - around.top - height) / 2;
    return RECT{x, y, x + width, y + height};
}

}  // namespace

FormInstance* CreateForm(const FormDescription& desc, bool startup, HWND owner) {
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
    form->dpi = ScaleForNewForm();
    const RECT rect = CentredRect(Scaled(*form, desc.width), Scaled(*form, desc.height), owner);
    const DWORD style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    const DWORD exStyle = desc.showInTaskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
    if (!CreateWindowExW(exStyle, kFormClass, win::Utf8ToUtf16(desc.title).c_str(), style,
                         rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, owner,
                         nullptr, GetModuleHandleW(nullptr), form)) {
        RemoveForm(form);
        return nullptr;
    }
    // Where the system put it on a monitor of another scale, the window has
    // that scale from its creation, with no message to say so.
    form->dpi = win::WindowDpi(form->hwnd);
    if (form->dpi != ScaleForNewForm()) {
        const RECT centred =
            CentredRect(Scaled(*form, desc.width), Scaled(*form, desc.height), owner);
        SetWindowPos(form->hwnd, nullptr, centred.left, centred.top, centred.right - centred.left,
                     centred.bottom - centred.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (auto& c : form->controls) CreateControl(*form, *c);
    // Label text stays readable where a label overlaps a picture: labels go
    // on top and paint the picture under their text themselves.
    for (auto& c : form->controls)
        if (c->desc->kind == ControlKind::TransparentLabel && c->hwnd)
            SetWindowPos(c->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return form;
}

void ScaleForm(FormInstance& form, unsigned dpi, const RECT& place) {
    form.dpi = dpi;
    SetWindowPos(form.hwnd, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    for (auto& c : form.controls) {
        if (!c->hwnd) continue;
        const RECT box = ScaledPlace(form, *c);
        SetWindowPos(c->hwnd, nullptr, box.left, box.top, box.right - box.left,
                     box.bottom - box.top, SWP_NOZORDER | SWP_NOACTIVATE);
        SetScaledFont(form, *c);
        if (const auto rescaled = KindEntry(c->desc->kind).rescaled) rescaled(*c);
        SyncTooltipArea(*c);
    }
    ScaleTooltip(form);
    ForgetPreparedPage(form.desc);
    if (form.desc->onScaleChanged) CallHandler(form.desc->onScaleChanged);
    RedrawWindow(form.hwnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

namespace {

// The keyboard starts in the form's first control, so typing goes somewhere
// from the first moment; the activation that may follow brings it back
// there (lastFocus). Only the first showing: after that the focus is the
// player's.
void GiveFirstFocus(FormInstance& form) {
    if (form.desc->firstFocus < 0 || form.lastFocus) return;
    HWND hwnd = WindowOf(Control{form.desc, form.desc->firstFocus});
    if (!hwnd) return;
    form.lastFocus = hwnd;
    if (GetForegroundWindow() == form.hwnd) SetFocus(hwnd);
}

void AfterShowing(FormInstance& form) {
    GiveFirstFocus(form);
    AnnounceFormShown(form);
}

}  // namespace

void ShowForm(FormInstance& form) {
    form.meantShown = true;
    // Composed before it shows, so that its first picture on the screen is
    // whole (a layered form composes its own look).
    if (!form.preparedPage && !IsWindowVisible(form.hwnd) &&
        !(GetWindowLongW(form.hwnd, GWL_EXSTYLE) & WS_EX_LAYERED))
        ComposePage(form);
    if (ShowPreparedPage(form)) {
        SetForegroundWindow(form.hwnd);
        AfterShowing(form);
        return;
    }
    ShowWindow(form.hwnd, SW_SHOW);
    // Without a page (a layered form, or no memory for one), every control
    // painted now, before the event loop comes round and before the
    // activation talks to the display: a form shown from inside a handler
    // that then dispatches messages as it works would otherwise appear
    // piece by piece, its controls black until their turn.
    RedrawWindow(form.hwnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SetForegroundWindow(form.hwnd);
    AfterShowing(form);
}

}  // namespace WindowRuntime::Detail
