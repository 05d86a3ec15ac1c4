#pragma once
#include <windows.h>

#include <string>

#include "win/gdiplus.h"

// Skinned children of a layered window reach the screen only as pixels of the
// window's composed surface; this draws one of them there.
namespace skin {

// Draws child, a child of the layered window with a non-zero control type,
// onto graphics, in the window's client coordinates: a picture box's image, a
// button's image of its draw state, a text box's fill, image, border and text.
void DrawChild(HWND window, HWND child, Gdiplus::GpGraphics* graphics);

// The window's text in the ANSI code page; empty when it has none.
std::string ReadWindowText(HWND window);

}  // namespace skin
