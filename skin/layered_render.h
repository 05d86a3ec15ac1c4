#pragma once
#include <windows.h>

#include <string>

#include "skin/pixel_blend.h"
#include "win/gdiplus.h"

// Skinned children of a layered window reach the screen only as pixels of the
// window's composed surface; this draws one of them there.
namespace skin {

// Where a child is drawn: the surface's GDI+ graphics, and its pixels, which
// fills and images at their own size are blended into directly, many times
// faster than GDI+ does it. Only the part within `clip`, a rectangle inside
// the pixels, is drawn; the graphics must be clipped to it too.
struct SurfaceCanvas {
    Gdiplus::GpGraphics* graphics = nullptr;
    PixelRows pixels;
    RECT clip{};
};

// Draws child, a child of the layered window with a non-zero control type,
// onto the canvas, in the window's client coordinates: a picture box's image,
// a button's image of its draw state, a text box's fill, image, border and text.
// A child wholly outside the clip costs nothing.
void DrawChild(HWND window, HWND child, const SurfaceCanvas& canvas);

// The part of the window's surface that drawing the child can change, in the
// window's client coordinates: its box, and a pixel more to the right and
// below, where a text box's border runs.
RECT ChildArea(HWND window, HWND child);

// The window's text in UTF-8; empty when it has none.
std::string ReadWindowText(HWND window);

}  // namespace skin
