// Transparent label: only its text over what its parent shows, redrawn in one
// piece whenever the text changes. A label with a hand cursor is a link: it
// answers the pointer only over its text, and underlines the text while the
// pointer is there.
#include "runtime/control_kind.h"
#include "runtime/painting.h"
#include "runtime/window_runtime.h"
#include "win/focus_ring.h"
#include "win/text.h"
#include "win/window_text.h"

namespace WindowRuntime {
namespace Detail {
namespace {

constexpr UINT kTextFormat = DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;

bool IsLink(const ControlInstance& c) {
    return c.desc->handCursor && c.desc->handler;
}

// The label's font with an underline; null where the system refuses.
win::Font UnderlinedFont(const ControlInstance& c) {
    LOGFONTW face{};
    HFONT base = c.font ? c.font.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (!GetObjectW(base, sizeof face, &face)) return win::Font();
    face.lfUnderline = TRUE;
    return win::Font(CreateFontIndirectW(&face));
}

// Where the text is drawn, in client coordinates: a link's hot area.
RECT TextArea(const ControlInstance& c) {
    RECT client{};
    GetClientRect(c.hwnd, &client);
    RECT area = client;
    const std::wstring text = win::WideWindowText(c.hwnd);
    const win::WindowDc dc = win::WindowDc::Client(c.hwnd);
    if (text.empty() || !dc.Get()) return RECT{};
    const win::SelectedObject font(dc.Get(), c.font.Get());
    DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &area,
              kTextFormat | DT_CALCRECT);
    IntersectRect(&area, &area, &client);
    return area;
}

// The label's whole client area into `dc`: on the screen through a buffer,
// or onto a form's page composed ahead of its showing. Under high contrast
// the text stands on the system's window colour in its text colour, as the
// label's own colour may vanish into the picture behind it; a link that has
// the keyboard's focus is ringed.
void DrawLabel(ControlInstance& c, HDC dc, const RECT& client) {
    PaintParentBackground(c.hwnd, dc, client);
    const std::wstring text = win::WideWindowText(c.hwnd);
    if (text.empty()) return;
    const bool highContrast = win::IsHighContrastOn();
    const bool focused = IsLink(c) && GetFocus() == c.hwnd;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(
        dc, !highContrast ? c.color : GetSysColor(IsLink(c) ? COLOR_HOTLIGHT : COLOR_WINDOWTEXT));
    const win::Font underlined = c.hovered ? UnderlinedFont(c) : win::Font();
    const win::SelectedObject font(dc, underlined ? underlined.Get() : c.font.Get());
    RECT area = client;
    if (highContrast || focused) {
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
                  kTextFormat | DT_CALCRECT);
        IntersectRect(&area, &area, &client);
    }
    if (highContrast) FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
    RECT rect = client;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, kTextFormat);
    if (focused) win::DrawFocusRing(dc, area);
}

void PaintLabel(ControlInstance& c) {
    BufferedPaint paint(c.hwnd);
    DrawLabel(c, paint.dc(), paint.rect());
}

void SetHovered(ControlInstance& c, bool hovered) {
    if (c.hovered == hovered) return;
    c.hovered = hovered;
    if (hovered) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = c.hwnd;
        TrackMouseEvent(&track);
    }
    InvalidateRect(c.hwnd, nullptr, FALSE);
}

LRESULT LabelProc(ControlInstance& c, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            PaintLabel(c);
            return 0;
        case WM_PRINTCLIENT: {
            RECT client{};
            GetClientRect(c.hwnd, &client);
            DrawLabel(c, reinterpret_cast<HDC>(wParam), client);
            return 0;
        }
        // The run time keeps the font the label draws with; whoever asks,
        // as of any control, learns which.
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(c.font.Get());
        case WM_SETTEXT: {
            LRESULT result = DefWindowProcW(c.hwnd, message, wParam, lParam);
            InvalidateRect(c.hwnd, nullptr, FALSE);
            return result;
        }
        case WM_NCHITTEST: {
            // Labels without a handler let the mouse through, so the form
            // under them can still be dragged; so does a link beside its text.
            if (!c.desc->handler) return HTTRANSPARENT;
            if (!IsLink(c)) break;
            POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            ScreenToClient(c.hwnd, &point);
            const RECT area = TextArea(c);
            if (!PtInRect(&area, point)) return HTTRANSPARENT;
            break;
        }
        case WM_MOUSEMOVE:
            if (IsLink(c)) SetHovered(c, true);
            break;
        case WM_MOUSELEAVE:
            SetHovered(c, false);
            return 0;
        case WM_SETCURSOR:
            if (c.desc->handCursor) {
                SetCursor(LoadCursor(nullptr, IDC_HAND));
                return TRUE;
            }
            break;
        case WM_LBUTTONUP:
            CallHandler(c.desc->handler);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(c.hwnd, nullptr, FALSE);
            break;
    }
    return DefWindowProcW(c.hwnd, message, wParam, lParam);
}

// Enter on a link that has the focus follows it, as a click does.
KeyRoute LabelKey(ControlInstance& c, const MSG& msg) {
    if (msg.wParam != VK_RETURN || !IsLink(c)) return KeyRoute::Default;
    CallHandler(c.desc->handler);
    return KeyRoute::Handled;
}

}  // namespace

const ControlKindEntry kLabelKind{
    .className = L"VantrelRuntimeLabel",
    .windowProc = LabelProc,
    .key = LabelKey,
};

}  // namespace Detail

void SetLabelTextColor(Control label, std::uint32_t bgrColor) {
    Detail::ControlInstance* c = Detail::FindControl(label);
    if (!c) return;
    if (c->color != bgrColor) Detail::ForgetPreparedPage(label.form);
    c->color = bgrColor;
    if (c->hwnd) InvalidateRect(c->hwnd, nullptr, FALSE);
}

namespace {

// Whether the text fits the label's client area as DrawText lays it out in
// the label's font with `format`, starting from the whole area: a word longer
// than the width widens the rectangle, more lines deepen it. A single line
// is judged by its width alone, as the label draws it clipped to its height.
// A `height` of 0 or more takes the place of the client area's.
bool FitsLabelClient(Control label, std::string_view text, UINT format, int height = -1) {
    Detail::ControlInstance* c = Detail::FindControl(label);
    if (!c || !c->hwnd) return false;
    RECT client{};
    GetClientRect(c->hwnd, &client);
    if (height >= 0) client.bottom = height;
    const win::WindowDc dc = win::WindowDc::Client(c->hwnd);
    if (!dc.Get()) return false;
    const win::SelectedObject font(dc.Get(), c->font.Get());
    RECT needed = client;
    const std::wstring wide = win::Utf8ToUtf16(text);
    DrawTextW(dc.Get(), wide.c_str(), static_cast<int>(wide.size()), &needed, format | DT_CALCRECT);
    const bool deepEnough = (format & DT_SINGLELINE) || needed.bottom <= client.bottom;
    return needed.right <= client.right && deepEnough;
}

}  // namespace

bool TextFitsLabel(Control label, std::string_view text) {
    return FitsLabelClient(label, text, DT_SINGLELINE | DT_NOPREFIX);
}

bool TextFitsLabelArea(Control label, std::string_view text) {
    return FitsLabelClient(label, text, Detail::kTextFormat);
}

bool TextFitsLabelArea(Control label, std::string_view text, int height) {
    return FitsLabelClient(label, text, Detail::kTextFormat, height);
}

std::uint32_t GetLabelTextColor(Control label) {
    Detail::ControlInstance* c = Detail::FindControl(label);
    return c ? c->color : kBlack;
}

}  // namespace WindowRuntime
