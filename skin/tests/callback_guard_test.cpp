#include "skin/callback_guard.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "skin/png_control.h"
#include "skin/tests/window_fixture.h"

namespace {

TEST(GuardMessage, PassesTheBodysAnswerThrough) {
    EXPECT_EQ(skin::GuardMessage(nullptr, WM_NULL, 0, 0, [] { return LRESULT{42}; }), 42);
}

// Whatever a procedure throws stops at the guard: the message gets the
// default procedure's answer and the caller (Windows) never sees it.
TEST(GuardMessage, AnswersWhatTheDefaultProcedureWouldWhenTheBodyThrows) {
    HWND window = skin_test::CreateTestParent(10, 10, 50, 40);
    ASSERT_NE(window, nullptr);
    SetWindowTextW(window, L"abcde");
    const LRESULT length = skin::GuardMessage(window, WM_GETTEXTLENGTH, 0, 0,
                                              []() -> LRESULT { throw std::bad_alloc(); });
    EXPECT_EQ(length, DefWindowProcW(window, WM_GETTEXTLENGTH, 0, 0));
    EXPECT_EQ(length, 5);
    DestroyWindow(window);
}

// Procedures over a checked check box whose every message throws: what the
// button itself answers shows whether the message reached it after the throw.
LRESULT CALLBACK ThrowingHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return skin::GuardMessage(window, message, wParam, lParam,
                              []() -> LRESULT { throw std::bad_alloc(); });
}

LRESULT CALLBACK ThrowingSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR) {
    return skin::GuardMessage(window, message, wParam, lParam, DefSubclassProc,
                              []() -> LRESULT { throw std::bad_alloc(); });
}

// The default procedure knows nothing of buttons: a hooked button that lost
// its own answers would read as unchecked and refuse dialog keys.
TEST(GuardMessage, HandsTheMessageToTheWindowsPreviousProcedureWhenTheBodyThrows) {
    const struct {
        const char* how;
        void (*hook)(HWND button);
    } cases[] = {
        {"hooked", [](HWND button) { skin::PngControl::HookWindowProc(button, ThrowingHook); }},
        {"subclassed", [](HWND button) { SetWindowSubclass(button, ThrowingSubclass, 1, 0); }},
    };
    HWND parent = skin_test::CreateTestParent(10, 10, 120, 60);
    ASSERT_NE(parent, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        HWND button = CreateWindowExW(0, L"BUTTON", L"check", WS_CHILD | WS_VISIBLE | BS_CHECKBOX,
                                      5, 5, 100, 20, parent, nullptr, nullptr, nullptr);
        ASSERT_NE(button, nullptr);
        SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
        const LRESULT dialogCode = SendMessageW(button, WM_GETDLGCODE, 0, 0);
        ASSERT_NE(dialogCode, DefWindowProcW(button, WM_GETDLGCODE, 0, 0));
        c.hook(button);
        EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0), dialogCode);
        DestroyWindow(button);
    }
    DestroyWindow(parent);
}

TEST(GuardCallback, SwallowsWhatTheBodyThrows) {
    bool ran = false;
    skin::GuardCallback([&] {
        ran = true;
        throw std::runtime_error("painting failed");
    });
    EXPECT_TRUE(ran);
}

}  // namespace
