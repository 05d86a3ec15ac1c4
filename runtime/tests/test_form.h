#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include "runtime/window_runtime.h"

// The run time's window tests share one small form of every control kind,
// loaded afresh for each test, and a form that Escape closes.
namespace runtime_test {

enum Role : int {
    kButton,
    kLabel,
    kLink,
    kEdit,
    kList,
    kDrives,
    kTimer,
    kCanvas,
    kCanvasLabel,
    kPicture
};

// How often each handler of the test form ran since the test began.
extern int gClicks, gLinkReleases, gTicks, gListClicks, gActivations, gDriveChoices, gEscapes;
// What the list's click handler read as the current item.
extern int gSelectionSeenByClick;
// While set, the button is read as unavailable.
extern bool gButtonHeld;

extern const WindowRuntime::FormDescription TestForm;
extern const WindowRuntime::FormDescription ClosingForm;
inline constexpr WindowRuntime::Control Button{&TestForm, kButton};
inline constexpr WindowRuntime::Control Label{&TestForm, kLabel};
inline constexpr WindowRuntime::Control Link{&TestForm, kLink};
inline constexpr WindowRuntime::Control Edit{&TestForm, kEdit};
inline constexpr WindowRuntime::Control List{&TestForm, kList};
inline constexpr WindowRuntime::Control Drives{&TestForm, kDrives};
inline constexpr WindowRuntime::Control Timer{&TestForm, kTimer};
inline constexpr WindowRuntime::Control Picture{&TestForm, kPicture};
inline constexpr WindowRuntime::Control CanvasLabel{&TestForm, kCanvasLabel};

class WindowRuntimeTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Items "游戏<n>" of type "类型" with data 100 + n, told to the control.
    static void FillList(int count);
    static RECT ItemRect(int index);
};

}  // namespace runtime_test
