// A form loaded over an owner belongs to it: it shows over the owner wherever
// the owner is, moves with it, and comes back with it after a minimise.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

#include "runtime/testing.h"
#include "runtime/tests/test_form.h"
#include "runtime/window_runtime.h"

using namespace WindowRuntime;
using namespace runtime_test;

namespace {

RECT WindowRectOf(const FormDescription& form) {
    RECT rect{};
    GetWindowRect(GetControlHandle(form), &rect);
    return rect;
}

POINT MiddleOf(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void MoveTo(const FormDescription& form, int x, int y) {
    SetWindowPos(GetControlHandle(form), nullptr, x, y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Testing::PumpFor(50);
}

TEST_F(WindowRuntimeTest, AnOwnedFormShowsCentredOnItsOwnerAndMovesWithIt) {
    // The owner away from the screen's middle, as a player may leave it.
    MoveTo(TestForm, 10, 20);
    LoadForm(ClosingForm, TestForm);
    ASSERT_TRUE(IsFormLoaded(ClosingForm));
    const POINT ownerMiddle = MiddleOf(WindowRectOf(TestForm));
    const POINT shownMiddle = MiddleOf(WindowRectOf(ClosingForm));
    EXPECT_LE(std::abs(shownMiddle.x - ownerMiddle.x), 1) << "at x " << shownMiddle.x;
    EXPECT_LE(std::abs(shownMiddle.y - ownerMiddle.y), 1) << "at y " << shownMiddle.y;

    // Dragged, the owner takes it along by as much.
    const RECT before = WindowRectOf(ClosingForm);
    MoveTo(TestForm, 10 + 57, 20 + 31);
    const RECT after = WindowRectOf(ClosingForm);
    EXPECT_EQ(after.left - before.left, 57);
    EXPECT_EQ(after.top - before.top, 31);
    EXPECT_EQ(after.right - after.left, before.right - before.left) << "resized";
}

// Minimised by its button (the system's command) and restored as the taskbar
// or another program restores it: the owned form shows again, where it was.
TEST_F(WindowRuntimeTest, AnOwnedFormComesBackWhenItsOwnerIsRestored) {
    const struct {
        const char* how;
        void (*restore)();
    } cases[] = {
        {"the system's restore command", [] { SetFormState(TestForm, FormState::Normal); }},
        {"ShowWindow(SW_RESTORE)", [] { ShowWindow(GetControlHandle(TestForm), SW_RESTORE); }},
    };
    for (const auto& c : cases) {
        LoadForm(ClosingForm, TestForm);
        ASSERT_TRUE(IsFormLoaded(ClosingForm));
        const RECT shown = WindowRectOf(ClosingForm);
        SetFormState(TestForm, FormState::Minimised);
        Testing::PumpFor(100);
        ASSERT_TRUE(IsIconic(GetControlHandle(TestForm))) << c.how;
        c.restore();
        EXPECT_TRUE(Testing::PumpUntil(
            [] {
                return !IsIconic(GetControlHandle(TestForm)) &&
                       IsWindowVisible(GetControlHandle(ClosingForm));
            },
            2000))
            << c.how;
        const RECT back = WindowRectOf(ClosingForm);
        EXPECT_EQ(back.left, shown.left) << c.how;
        EXPECT_EQ(back.top, shown.top) << c.how;
        CloseForm(ClosingForm);
        ASSERT_TRUE(Testing::PumpUntil([] { return !IsFormLoaded(ClosingForm); }, 2000));
    }
}

// A form the program closed or hid stays hidden when its owner comes back.
TEST_F(WindowRuntimeTest, AClosedOwnedFormStaysHiddenWhenItsOwnerIsRestored) {
    LoadForm(ClosingForm, TestForm);
    HWND owned = GetControlHandle(ClosingForm);
    SetControlVisible(ClosingForm, false);
    SetFormState(TestForm, FormState::Minimised);
    Testing::PumpFor(100);
    SetFormState(TestForm, FormState::Normal);
    Testing::PumpFor(200);
    EXPECT_FALSE(IsWindowVisible(owned));
}

}  // namespace
