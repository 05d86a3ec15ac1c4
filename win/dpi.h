#pragma once
#include <windows.h>

// The display's scale as the system gives it. The calls that know about
// monitors of different scales came with Windows 10; on an older system the
// whole desktop has one scale, the system's.
namespace win {

// Dots per inch of the primary display (96 at 100%).
UINT SystemDpi();
// Of the monitor the window is on, as the window knows it; the system's where
// the call does not exist.
UINT WindowDpi(HWND hwnd);
// A system metric (SM_CXVSCROLL...) for a display of `dpi`.
int SystemMetricForDpi(int index, UINT dpi);

}  // namespace win
