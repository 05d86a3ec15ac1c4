// Creation: a form's window and its controls' built from the form's table,
// and the form's showing.
#include <memory>

#include "runtime/control_kind.h"
#include "runtime/instances.h"
#include "runtime/keyboard_focus.h"
#include "runtime/mechanism.h"
#include "win/fonts.h"
#include "win/text.h"

namespace WindowRuntime::Detail {
namespace {

constexpr wchar_t kDefaultFontFace[] = L"宋体";
constexpr int kDefaultFontHeight = 12;

win::Font MakeFont(const char* face, int height) {
    LOGFONTW lf{};
    lf.lfHeight = -(height > 0 ? height : kDefaultFontHeight);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = GB2312_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    const std::wstring chosen =
        win::FaceWithChineseGlyphs(face ? win::Utf8ToUtf16(face) : std::wstring(kDefaultFontFace));
    lstrcpynW(lf.lfFaceName, chosen.c_str(), LF_FACESIZE);
    return win::Font(CreateFontIndirectW(&lf));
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
        // The window ID is the role plus one (0 is no ID), so that a program
        // outside can tell the controls apart without knowing where they sit.
        const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(d.role + 1));
        const std::wstring text = kind.textAtCreation ? win::Utf8ToUtf16(d.text) : std::wstring();
        HWND hwnd = CreateWindowExW(0, kind.className, text.c_str(), style, d.x, d.y, d.width,
                                    height, parent, id, GetModuleHandleW(nullptr), &c);
        if (!hwnd) return;
        if (!kind.windowProc) AdoptSystemControl(c, hwnd);
        c.font = MakeFont(d.fontFace, d.fontHeight);
        SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(c.font.Get()), FALSE);
    }
    if (kind.created) kind.created(c);
}

RECT CentredRect(int width, int height) {
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int x = work.left + (work.right - work.left - width) / 2;
    const int y = work.top + (work.bottom - work.top - height) / 2;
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
    const RECT rect = CentredRect(desc.width, desc.height);
    const DWORD style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    const DWORD exStyle = desc.showInTaskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
    if (!CreateWindowExW(exStyle, kFormClass, win::Utf8ToUtf16(desc.title).c_str(), style,
                         rect.left, rect.top, desc.width, desc.height, owner, nullptr,
                         GetModuleHandleW(nullptr), form)) {
        RemoveForm(form);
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

}  // namespace WindowRuntime::Detail
