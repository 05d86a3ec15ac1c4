// The program's life: forms loaded modally, errors that end the program, and
// its end with the exit routines.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <iterator>
#include <stdexcept>

#include "base/fatal.h"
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
