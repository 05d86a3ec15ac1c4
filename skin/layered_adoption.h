#pragma once
#include <windows.h>

// How a layered window takes over its skinned children and lets them go.
namespace skin {

// Undoes the control's own subclassing and gives a button or text box its
// layered procedure; skips children already adopted.
void AdoptChild(HWND child);
// The procedure the child had before adoption; DefWindowProcW once it is gone.
LRESULT CallAdoptedChildPrevious(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
// WM_NCDESTROY of an adopted child: passes it on, then releases what the
// child holds.
LRESULT ReleaseAdoptedChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace skin
