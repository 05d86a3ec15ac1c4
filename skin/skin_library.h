#pragma once
#include <windows.h>

#include "win/gdiplus.h"

// Start-up of the image-skinned control library.
namespace skin {

// The class of the library's loading dialog; a press anywhere in a window of
// this class drags it when its "OrvexHitMove" is 1.
inline constexpr wchar_t kLoadDialogClass[] = L"OrvexLoadDialog";

// Starts GDI+ (once for the process, never shut down), prepares the time frame
// dimension and registers kLoadDialogClass. Returns 0; a failure shows later
// as null images and nothing drawn.
int InitSkinLibrary();
// The status of the process's one GDI+ start-up.
Gdiplus::GpStatus StartGdiPlus();
// GDI+'s time frame dimension, {6AEDBD6D-3FB5-418A-83A6-7F45229DC872}.
const GUID& FrameDimensionTimeId();

LRESULT CALLBACK LoadDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace skin
