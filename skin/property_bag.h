#pragma once
#include <windows.h>

#include <cstdint>

#include "skin/control_values.h"

// Skinned controls keep every setting and every piece of state in window
// properties on their own windows, so that window procedures, the layered
// renderer and any code holding only a handle can reach them. This is the
// one place that names the keys and stores the values.
namespace skin {

enum class Property {
    Type,               // ControlType
    WndProc,            // the procedure the window had before the library hooked it
    BackType,           // BackType
    CacheBitmap,        // HBITMAP: the pixels under the control
    DrawState,          // DrawStateValue
    NormalImage,        // GpImage*: state 0 and the fallback of every state
    OverlImage,         // GpImage*: hover
    DownImage,          // GpImage*: pressed
    DisableImage,       // GpImage*: disabled
    BackImage,          // GpImage*: a picture box's image, a layered window's background
    TextColor,          // 0x00BBGGRR of a text box's text
    BackColor,          // 0x00BBGGRR of a text box's fill, -1 for none
    BackAlpha,          // 0 to 255
    OrderColor,         // 0x00BBGGRR of a text box's border, -1 for none
    OrderAlpha,         // 0 to 255
    IsFoucs,            // 1 while a button has the keyboard focus
    Time,               // the caret blink timer's identifier while it runs
    ChildWndProc,       // a child's procedure before a layered window adopted it
    ToolTips,           // 1 once the control's tool is registered
    DecodedImages,      // the images the library decoded itself for this window
    LoadDialogThread,   // a loading dialog's worker thread
    LoadDialogImage,    // a loading dialog's GpImage*
    LoadDialogStream,   // a loading dialog's HGLOBAL under that image
    LoadDialogHitMove,  // 1: a press anywhere in a loading dialog drags it
    KeptSurface,        // a layered window's KeptSurface*, owned by the window
};
inline constexpr int kPropertyCount = static_cast<int>(Property::KeptSurface) + 1;

// The key under which a property is stored, e.g. "PngControl_Type".
const wchar_t* PropertyKey(Property property);

// Values are pointer-sized and sign-extended, so procedures, images and
// bitmaps survive on 64-bit Windows and -1 reads back as -1. A property that
// was never set reads as 0.
void SetProperty(HWND hwnd, Property property, std::intptr_t value);
std::intptr_t GetProperty(HWND hwnd, Property property);
void RemoveProperty(HWND hwnd, Property property);
// Removes every key of the table from the window.
void RemoveAllProperties(HWND hwnd);

template <typename T>
T* GetPointerProperty(HWND hwnd, Property property) {
    return reinterpret_cast<T*>(GetProperty(hwnd, property));
}
template <typename T>
void SetPointerProperty(HWND hwnd, Property property, T* value) {
    SetProperty(hwnd, property, reinterpret_cast<std::intptr_t>(value));
}

}  // namespace skin
