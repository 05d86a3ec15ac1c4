// A form's page composed off screen: the form's background and every visible
// control, each asked to print itself where it lies, in one bitmap that goes
// to the screen in one copy. A hidden form's page is composed ahead of its
// showing, so that showing it costs that copy alone; a shown form's page,
// when a change of several controls at once ends (FormUpdate), so that the
// change reaches the screen whole rather than control by control.
#include <algorithm>
#include <utility>
#include <vector>

#include "runtime/control_kind.h"
#include "runtime/instances.h"
#include "runtime/window_runtime.h"
#include "win/gdi.h"
#include "win/window_print.h"

namespace WindowRuntime {
namespace Detail {
namespace {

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
            win::PrintWindowTree(form.hwnd, c->hwnd, page.Get(), nullptr, form.framesOnPage);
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
                    (GetWindowLongPtrW(c->hwnd, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL)) &&
                    std::find(form.framesOnPage.begin(), form.framesOnPage.end(), c->hwnd) ==
                        form.framesOnPage.end())
                    SendMessageW(c->hwnd, WM_NCPAINT, 1, 0);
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
    while (PeekMessageW(&msg, form.hwnd, kRunDeferred, kRunDeferred, PM_REMOVE))
        DispatchMessageW(&msg);
}

}  // namespace

bool ComposePage(FormInstance& form) {
    RunDeferredWork(form);
    RECT client{};
    GetClientRect(form.hwnd, &client);
    win::DibSection page(client.right, client.bottom);
    win::MemoryDc dc(nullptr);
    if (!page || !dc) return false;
    std::vector<HWND> framed;
    {
        const win::SelectedObject selected(dc.Get(), page.Get());
        // Asked with a DC not its own, the form paints its whole background.
        SendMessageW(form.hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.Get()), 0);
        win::PrintChildWindows(form.hwnd, form.hwnd, dc.Get(), nullptr, framed);
        GdiFlush();
    }
    form.preparedPage = std::move(page);
    form.framesOnPage = std::move(framed);
    return true;
}

namespace {

// The page onto the shown form in one copy, as the whole of what the form
// and its controls show; then what the page cannot hold painted over it.
void PutPageOnScreen(FormInstance& form) {
    {
        // A DC that does not leave out the children, whose pixels the page
        // holds as they printed them.
        const win::WindowDc screen = win::WindowDc::OverChildren(form.hwnd);
        win::MemoryDc memory(screen.Get());
        if (screen && memory) {
            const win::SelectedObject selected(memory.Get(), form.preparedPage.Get());
            BitBlt(screen.Get(), 0, 0, form.preparedPage.Width(), form.preparedPage.Height(),
                   memory.Get(), 0, 0, SRCCOPY);
        }
    }
    // Whatever the form and its controls owed is on the screen already.
    RedrawWindow(form.hwnd, nullptr, nullptr,
                 RDW_VALIDATE | RDW_NOERASE | RDW_NOFRAME | RDW_ALLCHILDREN);
    form.preparedPage = win::DibSection();
    PaintWhatThePageLacks(form);
    form.framesOnPage.clear();
}

}  // namespace

void ForgetPreparedPage(const FormDescription* desc) {
    if (FormInstance* form = FindForm(desc)) {
        form->preparedPage = win::DibSection();
        form->framesOnPage.clear();
        form->pageChanged = true;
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
    PutPageOnScreen(form);
    return true;
}

bool ComposeShownForm(FormInstance& form) {
    if (!IsWindowVisible(form.hwnd) || !ComposePage(form)) return false;
    PutPageOnScreen(form);
    return true;
}

}  // namespace Detail

void PrepareFormPage(const FormDescription& desc) {
    Detail::FormInstance* form = Detail::FindForm(&desc);
    if (form && !IsWindowVisible(form->hwnd)) Detail::ComposePage(*form);
}

bool HasPreparedPage(const FormDescription& desc) {
    const Detail::FormInstance* form = Detail::FindForm(&desc);
    return form && form->preparedPage;
}

}  // namespace WindowRuntime
