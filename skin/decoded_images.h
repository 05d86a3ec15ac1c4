#pragma once
#include <windows.h>

#include "skin/property_bag.h"
#include "win/gdiplus.h"

// Image slots of a skinned window. The images callers hand over stay theirs;
// the images the library decodes itself from image constants belong to the
// window, and each is disposed of once no slot shows it any more, or when the
// window is destroyed.
namespace skin {

// Puts `image` (null clears) into an image slot such as NormalImage. An image
// that the library decoded for this window and that no slot shows any longer
// is disposed of.
void StoreImage(HWND window, Property slot, Gdiplus::GpImage* image);
// Takes over an image the library decoded for this window and puts it into
// the slot.
void StoreDecodedImage(HWND window, Property slot, win::gdiplus::Image image);
// Disposes of every image decoded for the window; for its WM_NCDESTROY.
void ReleaseDecodedImages(HWND window);

}  // namespace skin
