#pragma once
#include <windows.h>

#include "skin/layered_surface.h"
#include "win/gdi.h"
#include "win/gdiplus.h"

namespace skin {

// What a layered window keeps between recompositions, so that a child's look
// change repaints and hands over only the child's rectangle: the surface, the
// GDI+ graphics and a memory DC over it, and the background already fitted to
// the window and premultiplied, restored with a plain copy. Made for one size;
// a window of another size gets a new one.
class KeptSurface {
  public:
    // Empty (false) when the system refuses any part.
    explicit KeptSurface(SIZE size);
    KeptSurface(const KeptSurface&) = delete;
    KeptSurface& operator=(const KeptSurface&) = delete;

    explicit operator bool() const { return dc_ && graphics_; }
    SIZE Size() const { return SIZE{surface_.Picture().Width(), surface_.Picture().Height()}; }
    const LayeredSurface& Surface() const { return surface_; }
    Gdiplus::GpGraphics* Graphics() const { return graphics_.Get(); }
    // The memory DC with the surface selected, the source UpdateLayeredWindow reads.
    HDC Dc() const { return dc_.Get(); }
    // Puts the background back into `area` of the surface, transparent where
    // there is no background image: what composing starts from.
    void RestoreBackground(Gdiplus::GpImage* back, const RECT& area);
    // The next background asked for is made anew even from the same image, as
    // when a window's background is replaced by an image at the old address.
    void ForgetBackground();

  private:
    LayeredSurface surface_;
    win::gdiplus::Graphics graphics_;
    win::MemoryDc dc_;
    win::SelectedObject selected_;
    // The background of the surface's size and the image it was made from.
    LayeredSurface background_;
    Gdiplus::GpImage* backgroundOf_ = nullptr;
};

// Paints the background image into a surface that is still transparent:
// converted straight into the pixels when it has the surface's size,
// stretched over the surface otherwise.
void PaintBackground(const LayeredSurface& surface, Gdiplus::GpGraphics* graphics,
                     Gdiplus::GpImage* back);

// Hands the kept surface to the system as the window's picture; with
// `dirty`, only that part of it has changed since the last time.
void PresentKept(HWND window, const KeptSurface& kept, const RECT* dirty);

// The window's kept surface, made or remade for `size`; it goes with the
// window. Null when the system refuses.
KeptSurface* KeptSurfaceFor(HWND window, SIZE size);
// The window's kept surface as it is; null when it has none.
KeptSurface* FindKeptSurface(HWND window);

}  // namespace skin
