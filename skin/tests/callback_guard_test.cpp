#include "skin/callback_guard.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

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
    SetWindowTextA(window, "abcde");
    const LRESULT length = skin::GuardMessage(window, WM_GETTEXTLENGTH, 0, 0,
                                              []() -> LRESULT { throw std::bad_alloc(); });
    EXPECT_EQ(length, DefWindowProcA(window, WM_GETTEXTLENGTH, 0, 0));
    EXPECT_EQ(length, 5);
    DestroyWindow(window);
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
