// A hidden form's page composed off screen ahead of its showing: the form's
// background and every visible control, each asked to print itself where it
// lies, kept in one bitmap. Showing the form then costs one copy of that
// page, where painting the form and its score of controls would come after
// the window is already on the screen.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/control_kind.h"
#include "runtime/instances.h"
#include "runtime/window_runtime.h"
#include "win/gdi.h"
// After windows.h, which the run time's headers bring.
#include <uxtheme.h>
#include <vsstyle.h>

namespace WindowRuntime {
namespace Detail {
namespace {

bool HasVisibleStyle(HWND hwnd) {
    return (GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The window's rectangle in the form's client coordinates, which are the
// page's.
RECT RectInForm(HWND hwnd, HWND form) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Where the window may draw on the page: its rectangle, cut to its region
// where it has one (the game list is cut around the drive box), within
// `within`, its parent's share.
win::Region ShareOfPage(HWND hwnd, const RECT& rect, HRGN within) {
    win::Region share(CreateRectRgnIndirect(&rect));
    win::Region shape(CreateRectRgn(0, 0, 0, 0));
    if (!share || !shape) return share;
    if (GetWindowRgn(hwnd, shape.Get()) != ERROR) {
        OffsetRgn(shape.Get(), rect.left, rect.top);
        CombineRgn(share.Get(), share.Get(), shape.Get(), RGN_AND);
    }
    if (within) CombineRgn(share.Get(), share.Get(), within, RGN_AND);
    return share;
}

// A window's vertical scroll bar, in the window's own coordinates, where the
// bar is the whole of its frame (no border, no other bar) and in its plain
// state: what PrintPlainScrollBar can draw.
struct LoneScrollBar {
    RECT bar;
    int arrow;  // each arrow's height
    SCROLLBARINFO info;
};

std::optional<LoneScrollBar> FindLoneScrollBar(HWND window) {
    if ((GetWindowLongPtrA(window, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL)) != WS_VSCROLL ||
        !IsWindowEnabled(window))
        return std::nullopt;
    LoneScrollBar lone{};
    lone.info.cbSize = sizeof lone.info;
    RECT windowRect{}, client{};
    if (!GetScrollBarInfo(window, OBJID_VSCROLL, &lone.info) ||
        !GetWindowRect(window, &windowRect) || !GetClientRect(window, &client))
        return std::nullopt;
    // The bar shown and enabled, its arrows enabled, nothing pressed; a part
    // of the track the thumb leaves no room for is invisible, and plain.
    const DWORD* state = lone.info.rgstate;
    constexpr DWORD kOff = STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE;
    if ((state[0] & kOff) || (state[1] & kOff) || (state[5] & kOff)) return std::nullopt;
    for (int part = 0; part <= CCHILDREN_SCROLLBAR; ++part)
        if (state[part] & STATE_SYSTEM_PRESSED) return std::nullopt;
    lone.bar = lone.info.rcScrollBar;
    OffsetRect(&lone.bar, -windowRect.left, -windowRect.top);
    // The frame is the bar alone when the client area starts at the window's
    // corner, spans its height, and the bar takes the rest of its width.
    POINT origin{0, 0};
    MapWindowPoints(window, nullptr, &origin, 1);
    const int width = windowRect.right - windowRect.left;
    const RECT rest{client.right, 0, width, windowRect.bottom - windowRect.top};
    if (origin.x != windowRect.left || origin.y != windowRect.top || client.bottom != rest.bottom ||
        !EqualRect(&lone.bar, &rest))
        return std::nullopt;
    // The arrows are square, or share a bar too short for two; the thumb,
    // where there is one, lies between them.
    const int height = lone.bar.bottom - lone.bar.top;
    lone.arrow = std::min(GetSystemMetrics(SM_CYVSCROLL), height / 2);
    const bool thumbFits =
        lone.info.xyThumbTop == lone.info.xyThumbBottom ||
        (lone.info.xyThumbTop >= lone.arrow && lone.info.xyThumbBottom <= height - lone.arrow);
    if (lone.arrow <= 0 || !thumbFits) return std::nullopt;
    return lone;
}

// Draws the bar onto the page (its origin at the window's) from the visual
// style the system draws scroll bars with: its arrows, the track on either
// side of the thumb, the thumb and the thumb's grip where it fits. False
// without a visual style, where the bar is left to the frame's own paint.
bool PrintPlainScrollBar(HWND window, HDC page, const LoneScrollBar& lone) {
    HTHEME theme = OpenThemeData(window, L"SCROLLBAR");
    if (!theme) return false;
    const RECT& bar = lone.bar;
    const int arrow = lone.arrow;
    const RECT up{bar.left, bar.top, bar.right, bar.top + arrow};
    const RECT down{bar.left, bar.bottom - arrow, bar.right, bar.bottom};
    const RECT thumb{bar.left, bar.top + lone.info.xyThumbTop, bar.right,
                     bar.top + lone.info.xyThumbBottom};
    const RECT above{bar.left, up.bottom, bar.right, thumb.top};
    const RECT below{bar.left, thumb.bottom, bar.right, down.top};
    bool drawn =
        SUCCEEDED(DrawThemeBackground(theme, page, SBP_ARROWBTN, ABS_UPNORMAL, &up, nullptr)) &&
        SUCCEEDED(DrawThemeBackground(theme, page, SBP_ARROWBTN, ABS_DOWNNORMAL, &down, nullptr));
    if (drawn && above.bottom > above.top)
        drawn = SUCCEEDED(
            DrawThemeBackground(theme, page, SBP_UPPERTRACKVERT, SCRBS_NORMAL, &above, nullptr));
    if (drawn && below.bottom > below.top)
        drawn = SUCCEEDED(
            DrawThemeBackground(theme, page, SBP_LOWERTRACKVERT, SCRBS_NORMAL, &below, nullptr));
    if (drawn && thumb.bottom > thumb.top) {
        drawn = SUCCEEDED(
            DrawThemeBackground(theme, page, SBP_THUMBBTNVERT, SCRBS_NORMAL, &thumb, nullptr));
        SIZE grip{};
        if (drawn &&
            SUCCEEDED(GetThemePartSize(theme, page, SBP_GRIPPERVERT, SCRBS_NORMAL, nullptr, TS_TRUE,
                                       &grip)) &&
            grip.cy > 0 && grip.cy <= thumb.bottom - thumb.top)
            drawn = SUCCEEDED(
                DrawThemeBackground(theme, page, SBP_GRIPPERVERT, SCRBS_NORMAL, &thumb, nullptr));
    }
    CloseThemeData(theme);
    return drawn;
}

// The page's pixels under the bar, to tell afterwards whether a printing
// drew there.
win::DibSection CopyOfBar(HDC page, const RECT& bar) {
    return win::CopyOfArea(page, bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top);
}

bool SamePixels(const win::DibSection& a, const win::DibSection& b) {
    return a && b && a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Bits(), a.Bits() + a.Width() * a.Height(), b.Bits());
}

// Each visible child of `parent` prints itself onto the page, the lowest in
// the stacking order first, as the screen shows them over one another; then
// its own children over it. The system's printing reaches no child, hence
// the walk. The windows whose frame the page holds are added to `framed`.
void PrintChildren(HWND form, HWND parent, HDC page, HRGN within, std::vector<HWND>& framed);

// The window prints itself where it lies on the page, then its children.
// Wine's printing leaves the frame out; a list's scroll bar, which is all of
// its frame, is then drawn here, so that the page holds it and the showing
// need not have the frame painted on the screen after the copy (a picture
// without the bar, and 2 to 3 ms under Wine).
void PrintWindowAndChildren(HWND form, HWND window, HDC page, HRGN within,
                            std::vector<HWND>& framed) {
    const RECT rect = RectInForm(window, form);
    const win::Region share = ShareOfPage(window, rect, within);
    if (!share) return;
    const int saved = SaveDC(page);
    SelectClipRgn(page, share.Get());
    SetViewportOrgEx(page, rect.left, rect.top, nullptr);
    const std::optional<LoneScrollBar> lone = FindLoneScrollBar(window);
    const win::DibSection beneath = lone ? CopyOfBar(page, lone->bar) : win::DibSection();
    SendMessageA(window, WM_PRINT, reinterpret_cast<WPARAM>(page), PRF_NONCLIENT);
    bool barLeftOut = false;
    if (beneath) {
        barLeftOut = SamePixels(beneath, CopyOfBar(page, lone->bar));
        if (!barLeftOut) framed.push_back(window);
    }
    // The client area at its own origin, inside the borders.
    POINT client{0, 0};
    MapWindowPoints(window, form, &client, 1);
    SetViewportOrgEx(page, client.x, client.y, nullptr);
    SendMessageA(window, WM_PRINT, reinterpret_cast<WPARAM>(page), PRF_ERASEBKGND | PRF_CLIENT);
    // The client's printing may erase beyond the client area: the bar last.
    SetViewportOrgEx(page, rect.left, rect.top, nullptr);
    if (barLeftOut && PrintPlainScrollBar(window, page, *lone)) framed.push_back(window);
    RestoreDC(page, saved);
    PrintChildren(form, window, page, share.Get(), framed);
}

void PrintChildren(HWND form, HWND parent, HDC page, HRGN within, std::vector<HWND>& framed) {
    HWND top = GetWindow(parent, GW_CHILD);
    if (!top) return;
    for (HWND child = GetWindow(top, GW_HWNDLAST); child; child = GetWindow(child, GW_HWNDPREV))
        if (HasVisibleStyle(child)) PrintWindowAndChildren(form, child, page, within, framed);
}

// How the shown control prints; Whole for a control not shown, which the
// showing leaves alone.
Printing PrintingOf(const ControlInstance& c) {
    const auto printing = KindEntry(c.desc->kind).printing;
    if (!c.hwnd || !IsWindowVisible(c.hwnd) || !printing) return Printing::Whole;
    return printing(c);
}

// The controls that draw only while visible print again, once the form is
// visible and before the page goes to the screen.
void PrintWhatDrawsOnlyWhenVisible(FormInstance& form) {
    win::MemoryDc page(nullptr);
    if (!page) return;
    const win::SelectedObject selected(page.Get(), form.preparedPage.Get());
    for (auto& c : form.controls)
        if (PrintingOf(*c) == Printing::OnlyWhenVisible)
            PrintWindowAndChildren(form.hwnd, c->hwnd, page.Get(), nullptr, form.framesOnPage);
    GdiFlush();
}

// Over the page on the screen: the controls whose print is not their paint,
// and the scroll bars the page does not hold (frame, which Wine's printing
// leaves out). The whole frame (1) is sent rather than invalidated, which
// would have a list repaint its rows as well.
void PaintWhatThePageLacks(FormInstance& form) {
    for (auto& c : form.controls) {
        switch (PrintingOf(*c)) {
            case Printing::NotFaithfully:
                RedrawWindow(c->hwnd, nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
                break;
            case Printing::Whole:
                if (c->hwnd && IsWindowVisible(c->hwnd) &&
                    (GetWindowLongPtrA(c->hwnd, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL)) &&
                    std::find(form.framesOnPage.begin(), form.framesOnPage.end(), c->hwnd) ==
                        form.framesOnPage.end())
                    SendMessageA(c->hwnd, WM_NCPAINT, 1, 0);
                break;
            case Printing::OnlyWhenVisible:
                break;
        }
    }
}

// Work the form's controls put off until the event loop comes round (a
// list's new length) is done now, so that the page shows it.
void RunDeferredWork(FormInstance& form) {
    MSG msg;
    while (PeekMessageA(&msg, form.hwnd, kRunDeferred, kRunDeferred, PM_REMOVE))
        DispatchMessageA(&msg);
}

}  // namespace

void ForgetPreparedPage(const FormDescription* desc) {
    if (FormInstance* form = FindForm(desc)) {
        form->preparedPage = win::DibSection();
        form->framesOnPage.clear();
    }
}

bool ShowPreparedPage(FormInstance& form) {
    if (!form.preparedPage || IsWindowVisible(form.hwnd)) return false;
    // Shown without the system's redrawing, which would have the form and
    // every control erase their backgrounds and frames (the list's scroll
    // bar among them) before the page covers them all anyway.
    SetWindowPos(form.hwnd, nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    PrintWhatDrawsOnlyWhenVisible(form);
    {
        // The whole page, controls included, onto the form in one copy: a
        // DC that does not leave out the children, whose pixels the page
        // holds as they printed them.
        const win::WindowDc screen = win::WindowDc::OverChildren(form.hwnd);
        win::MemoryDc memory(screen.Get());
        if (screen && memory) {
            const win::SelectedObject selected(memory.Get(), form.preparedPage.Get());
            BitBlt(screen.Get(), 0, 0, form.preparedPage.Width(), form.preparedPage.Height(),
                   memory.Get(), 0, 0, SRCCOPY);
        }
    }
    // Whatever the showing left owed is on the screen already.
    RedrawWindow(form.hwnd, nullptr, nullptr,
                 RDW_VALIDATE | RDW_NOERASE | RDW_NOFRAME | RDW_ALLCHILDREN);
    form.preparedPage = win::DibSection();
    PaintWhatThePageLacks(form);
    form.framesOnPage.clear();
    return true;
}

}  // namespace Detail

void PrepareFormPage(const FormDescription& desc) {
    Detail::FormInstance* form = Detail::FindForm(&desc);
    if (!form || IsWindowVisible(form->hwnd)) return;
    Detail::RunDeferredWork(*form);
    RECT client{};
    GetClientRect(form->hwnd, &client);
    win::DibSection page(client.right, client.bottom);
    win::MemoryDc dc(nullptr);
    if (!page || !dc) return;
    std::vector<HWND> framed;
    {
        const win::SelectedObject selected(dc.Get(), page.Get());
        // Asked with a DC not its own, the form paints its whole background.
        SendMessageA(form->hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.Get()), 0);
        Detail::PrintChildren(form->hwnd, form->hwnd, dc.Get(), nullptr, framed);
        GdiFlush();
    }
    form->preparedPage = std::move(page);
    form->framesOnPage = std::move(framed);
}

bool HasPreparedPage(const FormDescription& desc) {
    const Detail::FormInstance* form = Detail::FindForm(&desc);
    return form && form->preparedPage;
}

}  // namespace WindowRuntime
