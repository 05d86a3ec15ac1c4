// The keys the run time routes itself (Escape, Enter, Tab) and where the
// focus goes, pressed through the event loop.
#include <gtest/gtest.h>
#include <windows.h>

#include "runtime/testing.h"
#include "runtime/tests/test_form.h"
#include "runtime/tests/window_test_support.h"
#include "runtime/window_runtime.h"

using namespace WindowRuntime;
using namespace runtime_test;

namespace {

TEST_F(WindowRuntimeTest, EscapeCallsTheFormsEscapeHandler) {
    HWND edit = GetControlHandle(Edit);
    SetFocus(edit);
    WindowTest::PressKey(edit, VK_ESCAPE);
    EXPECT_EQ(gEscapes, 1);
}

TEST_F(WindowRuntimeTest, EscapeClosesAFormThatAsksForIt) {
    LoadForm(ClosingForm, false);
    ASSERT_TRUE(IsFormLoaded(ClosingForm));
    WindowTest::PressKey(GetControlHandle(ClosingForm), VK_ESCAPE);
    EXPECT_TRUE(Testing::PumpUntil([] { return !IsFormLoaded(ClosingForm); }, 2000));
    EXPECT_TRUE(IsFormLoaded(TestForm));
}

// While the drive list is open, Escape closes the list alone and Enter
// confirms the choice; with the list closed, Escape is the form's again.
TEST_F(WindowRuntimeTest, TheOpenDriveListTakesEscapeAndEnter) {
    HWND drives = GetControlHandle(Drives);
    SetFocus(drives);
    SendMessageW(drives, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(SendMessageW(drives, CB_GETDROPPEDSTATE, 0, 0));
    WindowTest::PressKey(drives, VK_ESCAPE);
    EXPECT_FALSE(SendMessageW(drives, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(gEscapes, 0);

    SendMessageW(drives, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(SendMessageW(drives, CB_GETDROPPEDSTATE, 0, 0));
    WindowTest::PressKey(drives, VK_RETURN);
    EXPECT_FALSE(SendMessageW(drives, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(gDriveChoices, 1);
    EXPECT_EQ(gEscapes, 0);

    WindowTest::PressKey(drives, VK_ESCAPE);
    EXPECT_EQ(gEscapes, 1);
}

TEST_F(WindowRuntimeTest, TabFollowsTheFormsOrderOverHiddenControlsAndRoundTheEnd) {
    HWND edit = GetControlHandle(Edit), button = GetControlHandle(Button),
         list = GetControlHandle(List);
    SetFocus(GetControlHandle(TestForm));
    WindowTest::PressKey(GetControlHandle(TestForm), VK_TAB);
    EXPECT_EQ(GetFocus(), edit);
    WindowTest::PressKey(edit, VK_TAB);
    EXPECT_EQ(GetFocus(), button);
    WindowTest::PressKey(button, VK_TAB);
    EXPECT_EQ(GetFocus(), list);
    WindowTest::PressKey(list, VK_TAB);
    EXPECT_EQ(GetFocus(), edit);
    SetControlVisible(Button, false);
    WindowTest::PressKey(edit, VK_TAB);
    EXPECT_EQ(GetFocus(), list);
    // Only the controls of the order are tab stops.
    EXPECT_TRUE(GetWindowLongW(edit, GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(GetWindowLongW(GetControlHandle(Drives), GWL_STYLE) & WS_TABSTOP);
}

TEST_F(WindowRuntimeTest, EnterPressesTheFocusedButtonAndLeavesTheFocusThere) {
    HWND button = GetControlHandle(Button);
    SetFocus(button);
    WindowTest::PressKey(button, VK_RETURN);
    EXPECT_EQ(gClicks, 1);
    EXPECT_EQ(GetFocus(), button);
    WindowTest::PressKey(button, VK_SPACE);
    EXPECT_EQ(gClicks, 2);
}

// After a message box (or any other window) the focus is back on the
// control that had it, not on the form.
TEST_F(WindowRuntimeTest, ActivatedAgainTheFormGivesTheFocusBackToItsControl) {
    HWND form = GetControlHandle(TestForm), list = GetControlHandle(List);
    SetForegroundWindow(form);
    SetFocus(list);
    LoadForm(ClosingForm, false);
    ASSERT_NE(GetFocus(), list);
    CloseForm(ClosingForm);
    ASSERT_TRUE(Testing::PumpUntil([] { return !IsFormLoaded(ClosingForm); }, 2000));
    SetActiveWindow(form);
    EXPECT_EQ(GetFocus(), list);
}

}  // namespace
