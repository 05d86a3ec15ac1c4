// The program's life: forms loaded modally, errors that end the program, and
// its end with the exit routines.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <iterator>
#include <stdexcept>

#include "base/fatal.h"
#include "runtime/testing.h"
#include "runtime/tests/exit_report.h"
#include "runtime/tests/test_form.h"
#include "runtime/window_runtime.h"

using namespace WindowRuntime;
using namespace runtime_test;

namespace {

const FormDescription ThrowingForm{
    .title = "抛出异常",
    .width = 100,
    .height = 100,
    .showInTaskbar = false,
    .draggable = false,
    .escape = EscapeKey::Ignore,
    .onEscape = nullptr,
    .onCreated = [] { throw std::runtime_error("handler failed"); },
    .controls = nullptr,
    .controlCount = 0,
};

bool gModalClosedByTimer;
extern const FormDescription ModalForm;
const ControlDescription kModalControls[] = {{.role = 0,
                                              .name = "时钟1",
                                              .kind = ControlKind::Timer,
                                              .x = 0,
                                              .y = 0,
                                              .width = 0,
                                              .height = 0,
                                              .handler =
                                                  [] {
                                                      gModalClosedByTimer = true;
                                                      CloseForm(ModalForm);
                                                  },
                                              .timerPeriod = 100}};
const FormDescription ModalForm{.title = "模态",
                                .width = 120,
                                .height = 80,
                                .showInTaskbar = false,
                                .draggable = false,
                                .escape = EscapeKey::Ignore,
                                .onEscape = nullptr,
                                .onCreated = nullptr,
                                .controls = kModalControls,
                                .controlCount = std::size(kModalControls)};

// A form with a timer that keeps ticking, counting its creations and ticks.
int gTickingCreations;
int gTickingTicks;
const ControlDescription kTickingControls[] = {{.role = 0,
                                                .name = "时钟1",
                                                .kind = ControlKind::Timer,
                                                .x = 0,
                                                .y = 0,
                                                .width = 0,
                                                .height = 0,
                                                .handler = [] { ++gTickingTicks; },
                                                .timerPeriod = 10}};
const FormDescription TickingForm{.title = "计时",
                                  .width = 120,
                                  .height = 80,
                                  .showInTaskbar = false,
                                  .draggable = false,
                                  .escape = EscapeKey::Close,
                                  .onEscape = nullptr,
                                  .onCreated = [] { ++gTickingCreations; },
                                  .controls = kTickingControls,
                                  .controlCount = std::size(kTickingControls)};

TEST_F(WindowRuntimeTest, AnExceptionOutOfAHandlerIsReportedThenEndsTheProgram) {
    EXPECT_EXIT(LoadForm(ThrowingForm, false), ::testing::ExitedWithCode(kFatalUnexpected),
                "MessageBox\\[.*handler failed");
}

TEST_F(WindowRuntimeTest, ModalLoadReturnsOnlyAfterTheFormIsClosed) {
    gModalClosedByTimer = false;
    const DWORD start = GetTickCount();
    LoadForm(ModalForm, true);
    EXPECT_TRUE(gModalClosedByTimer);
    EXPECT_FALSE(IsFormLoaded(ModalForm));
    EXPECT_GE(GetTickCount() - start, 90u);
    // The other form took no input while the modal one was open, and takes it again now.
    EXPECT_TRUE(IsWindowEnabled(GetControlHandle(TestForm)));
}

// Closing takes the form off the screen at once and stops its timers; the
// window itself goes a moment later, from the event loop. Closed by the
// run time's call and by the close command alike.
TEST_F(WindowRuntimeTest, AClosedFormLeavesTheScreenAtOnceAndItsWindowGoesSoonAfter) {
    const struct {
        const char* how;
        void (*close)();
    } ways[] = {
        {"CloseForm", [] { CloseForm(TickingForm); }},
        {"WM_CLOSE", [] { SendMessageW(GetControlHandle(TickingForm), WM_CLOSE, 0, 0); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        gTickingTicks = 0;
        LoadForm(TickingForm, false);
        HWND window = GetControlHandle(TickingForm);
        ASSERT_TRUE(IsWindowVisible(window));
        ASSERT_TRUE(Testing::PumpUntil([] { return gTickingTicks > 0; }, 2000));
        way.close();
        EXPECT_FALSE(IsWindowVisible(window));
        EXPECT_FALSE(IsFormLoaded(TickingForm));
        const int ticks = gTickingTicks;
        EXPECT_TRUE(Testing::PumpUntil([&] { return !IsWindow(window); }, 2000));
        EXPECT_EQ(gTickingTicks, ticks) << "a closed form's timer ticked";
    }
}

// Loaded again before its window has gone, a closed form is made afresh, and
// the destruction it was waiting for does not take the new one.
TEST_F(WindowRuntimeTest, AFormLoadedAgainRightAfterClosingIsMadeAfreshAndStays) {
    gTickingCreations = 0;
    LoadForm(TickingForm, false);
    HWND first = GetControlHandle(TickingForm);
    CloseForm(TickingForm);
    LoadForm(TickingForm, false);
    EXPECT_EQ(gTickingCreations, 2);
    EXPECT_FALSE(IsWindow(first));
    HWND second = GetControlHandle(TickingForm);
    Testing::PumpFor(200);
    EXPECT_TRUE(IsFormLoaded(TickingForm));
    EXPECT_EQ(GetControlHandle(TickingForm), second);
    EXPECT_TRUE(IsWindowVisible(second));
}

TEST_F(WindowRuntimeTest, FatalErrorIsReportedThenEndsTheProgramWithItsCode) {
    EXPECT_EXIT(FatalError(kFatalTypeMismatch, "数据或数组类型不匹配"),
                ::testing::ExitedWithCode(kFatalTypeMismatch), "MessageBox\\[");
}

// A routine that ends the program itself, as a fatal error during the
// clean-up would, does not set the routines going again.
TEST_F(WindowRuntimeTest, EndProgramRunsExitRoutinesOnceAndEndsWithTheCode) {
    EXPECT_EXIT(
        {
            RegisterExitRoutine([] {
                std::fputs("exit routine ran\n", stderr);
                EndProgram(7);
            });
            EndProgram(7);
        },
        ::testing::ExitedWithCode(7), ContainsBytesOnce("exit routine ran"));
}

}  // namespace
