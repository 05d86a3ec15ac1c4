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

// Alt+F4 closes the form wherever the focus is, the drive box and its open
// list included, and the open list does not stay behind on the screen.
TEST_F(WindowRuntimeTest, AltF4ClosesTheFormWhateverControlHasTheFocus) {
    const struct {
        const char* where;
        Role focus;
        bool listOpen;
    } cases[] = {
        {"the button", kButton, false},
        {"the edit box", kEdit, false},
        {"the list", kList, false},
        {"the drive box", kDrives, false},
        {"the drive box, its list open", kDrives, true},
    };
    for (const auto& c : cases) {
        if (!IsFormLoaded(TestForm)) LoadForm(TestForm, false);
        HWND form = GetControlHandle(TestForm);
        HWND focus = GetControlHandle(Control{&TestForm, c.focus});
        SetForegroundWindow(form);
        SetFocus(focus);
        if (c.listOpen) {
            SendMessageW(focus, CB_SHOWDROPDOWN, TRUE, 0);
            ASSERT_TRUE(SendMessageW(focus, CB_GETDROPPEDSTATE, 0, 0)) << c.where;
        }
        // As the keyboard sends it: F4 with Alt held (the context code).
        PostMessageW(focus, WM_SYSKEYDOWN, VK_F4, static_cast<LPARAM>(1 | (KF_ALTDOWN << 16)));
        PostMessageW(focus, WM_SYSKEYUP, VK_F4,
                     static_cast<LPARAM>(0xC0000001u | (KF_ALTDOWN << 16)));
        EXPECT_TRUE(Testing::PumpUntil([] { return !IsFormLoaded(TestForm); }, 2000))
            << "Alt+F4 on " << c.where << " left the form open";
        if (c.listOpen) {
            // The drop-down list is a window of its own on the screen.
            COMBOBOXINFO info{};
            info.cbSize = sizeof info;
            if (IsWindow(focus) && GetComboBoxInfo(focus, &info))
                EXPECT_FALSE(IsWindowVisible(info.hwndList)) << c.where;
        }
        ASSERT_TRUE(Testing::PumpUntil([form] { return !IsWindow(form); }, 2000)) << c.where;
    }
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
