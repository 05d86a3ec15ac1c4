// Composing a layered window's surface and presenting it.
#include "skin/layered_surface.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "skin/argb.h"
#include "skin/caret_focus.h"
#include "skin/caret_geometry.h"
#include "skin/kept_surface.h"
#include "skin/layered_render.h"
#include "skin/png_window.h"
#include "skin/property_bag.h"

namespace skin {
namespace {

// For 32-bit pixels every row is already a multiple of four bytes, so Width() * 4 is the row
// length with no padding.
constexpr int kBytesPerPixel = 4;

// A GDI+ bitmap drawing straight into the section's premultiplied pixels.
win::gdiplus::Image BitmapOver(const win::DibSection& picture) {
    // Empty when the section is empty or GDI+ refuses; the bitmap draws into the section's bits
    // and must not outlive it.
    win::gdiplus::Image bitmap;
    if (!picture) return bitmap;
    win::gdiplus::GdipCreateBitmapFromScan0(picture.Width(), picture.Height(),
                                            picture.Width() * kBytesPerPixel, PixelFormat32bppPARGB,
                                            reinterpret_cast<BYTE*>(picture.Bits()),
                                            reinterpret_cast<Gdiplus::GpBitmap**>(bitmap.Out()));
    return bitmap;
}

// An empty graphics when there is no image.
win::gdiplus::Graphics GraphicsOn(Gdiplus::GpImage* image) {
    win::gdiplus::Graphics graphics;
    if (image) win::gdiplus::GdipGetImageGraphicsContext(image, graphics.Out());
    return graphics;
}

// Top of the Z order first, so where children overlap the lower one ends on
// top. Hidden children are drawn too.
void DrawChildren(HWND window, const SurfaceCanvas& canvas) {
    // Clips the GDI+ drawing to the area; the direct pixel writes are limited separately, through
    // the canvas's clip.
    const RECT& clip = canvas.clip;
    win::gdiplus::GdipSetClipRectI(canvas.graphics, clip.left, clip.top, clip.right - clip.left,
                                   clip.bottom - clip.top, Gdiplus::CombineModeReplace);
    // GW_CHILD gives the top of the Z order and GW_HWNDNEXT walks down it; only children with a
    // non-zero control type are drawn.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetProperty(child, Property::Type) != kNotSkinned) DrawChild(window, child, canvas);
    }
    // The clip is reset because the kept graphics is reused by later recompositions of other
    // areas.
    win::gdiplus::GdipResetClip(canvas.graphics);
    // Everything drawn is in the pixels before the system reads them.
    win::gdiplus::GdipFlush(canvas.graphics, Gdiplus::FlushIntentionSync);
}

// Repaints `area`, inside the kept surface, from the background up.
void Repaint(HWND window, KeptSurface& kept, const RECT& area) {
    // The background is restored first and the children are drawn over it, both only within
    // `area`.
    kept.RestoreBackground(GetPointerProperty<Gdiplus::GpImage>(window, Property::BackImage), area);
    DrawChildren(window, SurfaceCanvas{kept.Graphics(), kept.Surface().Pixels(), area});
}

RECT WholeOf(SIZE size) {
    return RECT{0, 0, size.cx, size.cy};
}

}  // namespace

LayeredSurface::LayeredSurface(SIZE size) : picture_(size.cx, size.cy) {
    bitmap_ = BitmapOver(picture_);
    // Without its GDI+ bitmap the section is dropped too, so the surface tests false as a whole.
    if (!bitmap_) picture_ = win::DibSection();
}

win::gdiplus::Graphics LayeredSurface::MakeGraphics() const {
    return GraphicsOn(bitmap_.Get());
}

LayeredSurface PngWindow::ComposeSurface(HWND window, ComposeMode mode) {
    const SIZE size = win::WindowSize(window);
    if (mode == ComposeMode::ReturnSurface) {
        // A surface of its own, composed from nothing, whatever the window keeps.
        LayeredSurface surface(size);
        win::gdiplus::Graphics graphics = surface.MakeGraphics();
        // Without graphics the surface is returned as it is, possibly empty.
        if (!graphics) return surface;
        PaintBackground(surface, graphics.Get(),
                        GetPointerProperty<Gdiplus::GpImage>(window, Property::BackImage));
        DrawChildren(window, SurfaceCanvas{graphics.Get(), surface.Pixels(), WholeOf(size)});
        return surface;
    }
    // Present mode reuses or remakes the window's kept surface for its current size.
    KeptSurface* kept = KeptSurfaceFor(window, size);
    // A window that keeps nothing is composed in a surface for this once.
    std::unique_ptr<KeptSurface> once;
    // The one-off surface is freed when the function returns.
    if (!kept) {
        once = std::make_unique<KeptSurface>(size);
        if (!*once) return LayeredSurface();
        kept = once.get();
    }
    const RECT whole = WholeOf(size);
    Repaint(window, *kept, whole);
    // A null dirty rectangle replaces the whole picture; present mode hands nothing back.
    PresentKept(window, *kept, nullptr);
    return LayeredSurface();
}

void PngWindow::RecomposeArea(HWND window, const RECT& area) {
    const SIZE size = win::WindowSize(window);
    KeptSurface* kept = FindKeptSurface(window);
    // The system takes a dirty part only of a picture of the window's size.
    if (!kept || kept->Size().cx != size.cx || kept->Size().cy != size.cy) {
        ComposeSurface(window, ComposeMode::Present);
        return;
    }
    const RECT whole = WholeOf(size);
    RECT dirty{};
    // The area is first cut to the window; for a 100x100 window, {90,90,110,110} becomes
    // {90,90,100,100}, and an area wholly outside presents nothing.
    if (!IntersectRect(&dirty, &area, &whole)) return;
    Repaint(window, *kept, dirty);
    PresentKept(window, *kept, &dirty);
}

// Copies only the overlap of the two sizes: a 200x100 surface into a 150x120 window copies 100
// rows of 150 pixels.
win::DibSection PngWindow::RenderSurface(HWND window, const LayeredSurface& surface,
                                         bool withCaret) {
    if (!IsWindow(window) || !surface) return win::DibSection();
    const SIZE size = win::WindowSize(window);
    win::DibSection picture(size.cx, size.cy);
    if (!picture) return picture;
    const win::DibSection& kept = surface.Picture();
    // GDI finishes its drawing before the bits are read directly.
    GdiFlush();
    const int rows = std::min(kept.Height(), picture.Height());
    const auto rowBytes =
        static_cast<std::size_t>(std::min(kept.Width(), picture.Width())) * kBytesPerPixel;
    for (int y = 0; y < rows; ++y)
        std::memcpy(picture.Bits() + static_cast<std::size_t>(y) * picture.Width(),
                    kept.Bits() + static_cast<std::size_t>(y) * kept.Width(), rowBytes);
    // The caret is drawn into the copy only, never into the surface passed in.
    if (withCaret) {
        win::gdiplus::Image bitmap = BitmapOver(picture);
        win::gdiplus::Graphics graphics = GraphicsOn(bitmap.Get());
        if (graphics) DrawCaret(window, CaretFocus().edit, graphics.Get());
    }
    return picture;
}

bool PngWindow::UpdateLayered(HWND window, const win::DibSection& picture) {
    if (!IsWindow(window) || !picture) return false;
    win::WindowDc windowDc = win::WindowDc::Whole(window);
    win::MemoryDc source(windowDc.Get());
    win::SelectedObject selected(source.Get(), picture.Get());
    SIZE size{picture.Width(), picture.Height()};
    POINT origin{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // A null destination point leaves the window where it is; the whole picture is replaced.
    return UpdateLayeredWindow(window, windowDc.Get(), nullptr, &size, source.Get(), &origin, 0,
                               &blend, ULW_ALPHA) != FALSE;
}

bool PngWindow::PresentSurface(HWND window, const LayeredSurface& surface, bool withCaret) {
    if (!IsWindow(window) || !surface) return false;
    const SIZE size = win::WindowSize(window);
    // With no caret and a matching size, the surface's own section is presented without a copy.
    if (!withCaret && size.cx == surface.Picture().Width() && size.cy == surface.Picture().Height())
        return UpdateLayered(window, surface.Picture());
    return UpdateLayered(window, RenderSurface(window, surface, withCaret));
}

void PngWindow::DrawCaret(HWND window, HWND textBox, Gdiplus::GpGraphics* graphics) {
    RECT box{};
    if (!textBox || !GetWindowRect(textBox, &box)) return;
    POINT corner{box.left, box.top};
    ScreenToClient(window, &corner);
    // The focused text box owns the thread's caret.
    POINT caret{};
    GetCaretPos(&caret);
    const CaretLine line = CaretLineFor(corner.x, corner.y, box.bottom - box.top, caret.x);
    win::gdiplus::Pen pen;
    // A one-pixel pen of colour 0 at alpha 255.
    win::gdiplus::GdipCreatePen1(MakeArgb(0, 255), 1.0f, Gdiplus::UnitWorld, pen.Out());
    if (!pen) return;
    win::gdiplus::GdipDrawLine(graphics, pen.Get(), static_cast<float>(line.x),
                               static_cast<float>(line.top), static_cast<float>(line.x),
                               static_cast<float>(line.bottom));
}

}  // namespace skin
