// A form's changes reaching the screen together: an update held open, and a
// hidden form's page prepared ahead of its showing.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

#include "assets/images.h"
#include "runtime/tests/test_form.h"
#include "runtime/tests/window_test_support.h"
#include "runtime/window_runtime.h"
#include "win/gdi.h"
// After windows.h.
#include <uxtheme.h>

using namespace WindowRuntime;
using namespace runtime_test;

namespace {

// What the form and its controls were sent while a count was on: paints on
// the screen, and prints and erasures of a page composed off screen. The
// system's push button is left out: its print lacks its frame, so it paints
// itself over the page by design.
struct SentCount {
    int paints = 0;
    int prints = 0;
};
SentCount gSent;
HWND gCountedForm = nullptr;
LRESULT CALLBACK CountPaintsAndPrints(int code, WPARAM wParam, LPARAM lParam) {
    const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && gCountedForm && sent.hwnd != GetControlHandle(Button) &&
        (sent.hwnd == gCountedForm || IsChild(gCountedForm, sent.hwnd))) {
        if (sent.message == WM_PAINT) ++gSent.paints;
        if (sent.message == WM_PRINT || sent.message == WM_PRINTCLIENT ||
            (sent.hwnd == gCountedForm && sent.message == WM_ERASEBKGND))
            ++gSent.prints;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Counts what the form and its controls are sent while it lives.
class CountedSends {
  public:
    explicit CountedSends(HWND form)
        : hook_(SetWindowsHookExA(WH_CALLWNDPROC, CountPaintsAndPrints, nullptr,
                                  GetCurrentThreadId())) {
        gCountedForm = form;
        gSent = {};
    }
    ~CountedSends() {
        UnhookWindowsHookEx(hook_);
        gCountedForm = nullptr;
    }
    CountedSends(const CountedSends&) = delete;
    CountedSends& operator=(const CountedSends&) = delete;

  private:
    HHOOK hook_;
};

// How the form's surface differs from the form painted anew: the pixels that
// differ (-1 when the surface could not be read) and where the first lies.
struct FreshPaintDifference {
    int pixels = 0;
    long x = 0, y = 0;
};
FreshPaintDifference UnlikeAFreshPaint(HWND form) {
    const std::vector<std::uint32_t> shown = WindowTest::SurfacePixels(form);
    RedrawWindow(form, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const std::vector<std::uint32_t> painted = WindowTest::SurfacePixels(form);
    if (shown.empty() || shown.size() != painted.size()) return {-1};
    RECT client{};
    GetClientRect(form, &client);
    FreshPaintDifference difference;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == painted[i]) continue;
        if (difference.pixels++ == 0) {
            difference.x = static_cast<long>(i % client.right);
            difference.y = static_cast<long>(i / client.right);
        }
    }
    return difference;
}

// Expects the form's surface to be what painting it anew gives.
void ExpectAsFreshlyPainted(HWND form) {
    const FreshPaintDifference d = UnlikeAFreshPaint(form);
    EXPECT_EQ(d.pixels, 0) << "first at x " << d.x << ", y " << d.y;
}

// A page's changes reach the screen together: nothing is painted while the
// update is open, and when it ends the new page, composed off screen, is on
// the screen in one copy: no control painted itself there, nothing is left
// for the event loop, and the screen shows pixel for pixel what painting
// everything anew shows.
TEST_F(WindowRuntimeTest, AFormUpdatePutsItsWholePageOnTheScreenInOneCopyWhenItEnds) {
    HWND form = GetControlHandle(TestForm);
    UpdateWindow(form);
    // Read from the form's own surface, with nothing painted first: a free
    // point, plain before and the page picture after.
    const win::WindowDc surface = win::WindowDc::Client(form);
    const POINT free{480, 250};
    ASSERT_EQ(GetPixel(surface.Get(), free.x, free.y), GetSysColor(COLOR_BTNFACE));
    {
        const CountedSends counted(form);
        {
            const FormUpdate update(TestForm);
            SetFormBackground(TestForm, Step2Background);
            SetControlVisible(Edit, false);
            SetControlVisible(Picture, true);
            SetPictureImage(Picture, &CannotRunIcon);
            SetControlText(Label, "新的文字");
            EXPECT_FALSE(GetUpdateRect(form, nullptr, FALSE));
        }
        EXPECT_EQ(gSent.paints, 0) << "controls painted themselves on the screen";
        EXPECT_GT(gSent.prints, 0) << "no page was composed";
    }
    EXPECT_TRUE(IsWindowVisible(form));
    EXPECT_NE(GetPixel(surface.Get(), free.x, free.y), GetSysColor(COLOR_BTNFACE));
    EXPECT_FALSE(GetUpdateRect(form, nullptr, FALSE));
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        EXPECT_FALSE(IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE))
            << "a control still waits for its paint";
    EXPECT_FALSE(IsWindowVisible(GetControlHandle(Edit)));
    EXPECT_EQ(GetControlText(Label), "新的文字");
    // The control shown in the update has painted its picture already.
    const win::WindowDc picture = win::WindowDc::Client(GetControlHandle(Picture));
    EXPECT_GT(GetRValue(GetPixel(picture.Get(), 16, 16)), 150);
    ExpectAsFreshlyPainted(form);
}

// An update that changes nothing the page shows (the same background, texts,
// colours, pictures and controls shown) composes nothing and paints nothing;
// one real change among them composes the page once.
TEST_F(WindowRuntimeTest, AFormUpdateThatChangesNothingComposesNothing) {
    HWND form = GetControlHandle(TestForm);
    const auto sameAgain = [] {
        SetFormBackground(TestForm, Step2Background);
        SetControlVisible(Picture, true);
        SetPictureImage(Picture, &CannotRunIcon);
        SetControlText(Label, "同样的文字");
        SetLabelTextColor(Label, 0x0000FF);
    };
    {
        const FormUpdate update(TestForm);
        sameAgain();
    }
    ProcessPendingEvents();
    {
        const CountedSends counted(form);
        {
            const FormUpdate update(TestForm);
            sameAgain();
        }
        EXPECT_EQ(gSent.prints, 0) << "the same page composed again";
        EXPECT_EQ(gSent.paints, 0);
    }
    {
        const CountedSends counted(form);
        {
            const FormUpdate update(TestForm);
            sameAgain();
            SetControlText(Label, "另一段文字");
        }
        EXPECT_GT(gSent.prints, 0) << "a real change was not composed";
        EXPECT_EQ(gSent.paints, 0);
    }
    EXPECT_EQ(GetControlText(Label), "另一段文字");
    ExpectAsFreshlyPainted(form);
}

// A form loaded again after it was hidden shows whole from its first
// picture: composed before it shows, no control paints itself on the screen.
TEST_F(WindowRuntimeTest, AFormShownAgainComesWholeWithoutPaintingOnTheScreen) {
    HWND form = GetControlHandle(TestForm);
    SetControlVisible(TestForm, false);
    SetControlText(Label, "再次显示");
    ASSERT_FALSE(HasPreparedPage(TestForm));
    {
        const CountedSends counted(form);
        SetControlVisible(TestForm, true);
        EXPECT_EQ(gSent.paints, 0) << "controls painted themselves on the screen";
    }
    EXPECT_TRUE(IsWindowVisible(form));
    EXPECT_FALSE(WindowTest::OwesPaint(form));
    ExpectAsFreshlyPainted(form);
}

// --- A hidden form's page prepared ahead of its showing ---------------------

// The list's frame paints while a form is shown.
int gListFramePaints = 0;
HWND gCountedList = nullptr;
LRESULT CALLBACK CountListFramePaints(int code, WPARAM wParam, LPARAM lParam) {
    const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent.hwnd == gCountedList && sent.message == WM_NCPAINT)
        ++gListFramePaints;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Every kind of control on the page, a canvas's label and the list's scroll
// bar among them: shown from its prepared page, the form looks pixel for pixel
// as it does once everything is painted again, and owes no paint at all. The
// scroll bar, which Wine's printing leaves out, is on the page wherever the
// list has a visual style to draw it from, so the showing paints no frame: at
// the top of the rows, in the middle (the thumb between two tracks), and with
// a long thumb over a few rows more than fit.
TEST_F(WindowRuntimeTest, AFormShownFromItsPreparedPageLooksAsPaintedAndOwesNothing) {
    const struct {
        const char* state;
        int rows;
        int scrolledTo;
    } cases[] = {{"at the top", 40, 0}, {"in the middle", 40, 20}, {"long thumb", 12, 0}};
    HWND form = GetControlHandle(TestForm);
    HWND list = GetControlHandle(List);
    HTHEME style = OpenThemeData(list, L"SCROLLBAR");
    const bool styled = style != nullptr;
    if (style) CloseThemeData(style);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        SetControlVisible(TestForm, false);
        SetFormBackground(TestForm, Step1Background);
        SetControlVisible(Picture, true);
        SetPictureImage(Picture, &CannotRunIcon);
        SetControlText(Edit, "已有文字");
        ListDeleteAll(List);
        FillList(c.rows);
        ListEnsureVisible(List, c.rows - 1);
        ListEnsureVisible(List, c.scrolledTo);
        PrepareFormPage(TestForm);
        ASSERT_TRUE(HasPreparedPage(TestForm));
        ASSERT_FALSE(IsWindowVisible(form));

        gCountedList = list;
        gListFramePaints = 0;
        HHOOK hook =
            SetWindowsHookExA(WH_CALLWNDPROC, CountListFramePaints, nullptr, GetCurrentThreadId());
        SetControlVisible(TestForm, true);
        UnhookWindowsHookEx(hook);
        EXPECT_TRUE(IsWindowVisible(form));
        EXPECT_FALSE(WindowTest::OwesPaint(form)) << "the showing left a paint owed";
        EXPECT_FALSE(HasPreparedPage(TestForm)) << "the page is kept after its showing";
        ASSERT_TRUE(GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL);
        EXPECT_EQ(gListFramePaints, styled ? 0 : 1) << "the list's frame painted on the screen";
        ExpectAsFreshlyPainted(form);
    }
}

// Whatever the run time changes on the form after the preparation drops the
// page: the form is then painted as it is, not shown as it was.
TEST_F(WindowRuntimeTest, AChangeAfterThePreparationDropsThePage) {
    const struct {
        const char* change;
        void (*make)();
    } cases[] = {
        {"text", [] { SetControlText(Label, "改过的文字"); }},
        {"visibility", [] { SetControlVisible(Picture, true); }},
        {"background", [] { SetFormBackground(TestForm, Step2Background); }},
        {"colour", [] { SetLabelTextColor(Label, 0x00FF00); }},
        {"picture", [] { SetPictureImage(Picture, &CannotRunIcon); }},
        {"redraw", [] { RedrawControl(Drives); }},
    };
    SetControlVisible(TestForm, false);
    for (const auto& c : cases) {
        PrepareFormPage(TestForm);
        ASSERT_TRUE(HasPreparedPage(TestForm)) << c.change;
        c.make();
        EXPECT_FALSE(HasPreparedPage(TestForm)) << c.change;
    }
    // Shown without a page, the form paints the change.
    SetControlVisible(TestForm, true);
    ProcessPendingEvents();
    EXPECT_EQ(GetControlText(Label), "改过的文字");
    EXPECT_FALSE(WindowTest::OwesPaint(GetControlHandle(TestForm)));
}

// A page is composed only for a hidden form: a shown one has the screen.
TEST_F(WindowRuntimeTest, AFormOnTheScreenGetsNoPreparedPage) {
    ASSERT_TRUE(IsWindowVisible(GetControlHandle(TestForm)));
    PrepareFormPage(TestForm);
    EXPECT_FALSE(HasPreparedPage(TestForm));
}

// Stopping and restarting the redraw of a hidden form would show it.
TEST_F(WindowRuntimeTest, AFormUpdateLeavesAHiddenFormHidden) {
    SetControlVisible(TestForm, false);
    { const FormUpdate update(TestForm); }
    EXPECT_FALSE(IsWindowVisible(GetControlHandle(TestForm)));
}

}  // namespace
