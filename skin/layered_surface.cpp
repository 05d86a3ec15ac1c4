// Composing a layered window's surface and presenting it.
#include "skin/layered_surface.h"

#include <algorithm>
#include <cstring>

#include "skin/argb.h"
#include "skin/caret_focus.h"
#include "skin/caret_geometry.h"
#include "skin/draw_image.h"
#include "skin/layered_render.h"
#include "skin/png_window.h"
#include "skin/property_bag.h"

namespace skin {
namespace {

constexpr int kBytesPerPixel = 4;

// A GDI+ bitmap drawing straight into the section's premultiplied pixels.
win::gdiplus::Image BitmapOver(const win::DibSection& picture) {
    win::gdiplus::Image bitmap;
    if (!picture) return bitmap;
    win::gdiplus::GdipCreateBitmapFromScan0(picture.Width(), picture.Height(),
                                            picture.Width() * kBytesPerPixel, PixelFormat32bppPARGB,
                                            reinterpret_cast<BYTE*>(picture.Bits()),
                                            reinterpret_cast<Gdiplus::GpBitmap**>(bitmap.Out()));
    return bitmap;
}

win::gdiplus::Graphics GraphicsOn(Gdiplus::GpImage* image) {
    win::gdiplus::Graphics graphics;
    if (image) win::gdiplus::GdipGetImageGraphicsContext(image, graphics.Out());
    return graphics;
}

// A background of the surface's own size is converted straight into the
// surface's pixels, which costs a fraction of drawing it. True when done.
bool CopyBackground(const LayeredSurface& surface, Gdiplus::GpImage* back) {
    return win::gdiplus::CopyPremultiplied(back, surface.Picture());
}

void DrawBackground(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* back, SIZE size) {
    // The surface is still transparent, so copying the background gives what
    // blending it would, at a lower cost.
    win::gdiplus::GdipSetCompositingMode(graphics, Gdiplus::CompositingModeSourceCopy);
    DrawWholeImage(graphics, back, 0.0f, 0.0f, static_cast<float>(size.cx),
                   static_cast<float>(size.cy));
    win::gdiplus::GdipSetCompositingMode(graphics, Gdiplus::CompositingModeSourceOver);
}

}  // namespace

LayeredSurface::LayeredSurface(SIZE size) : picture_(size.cx, size.cy) {
    bitmap_ = BitmapOver(picture_);
    if (!bitmap_) picture_ = win::DibSection();
}

LayeredSurface PngWindow::ComposeSurface(HWND window, ComposeMode mode) {
    const SIZE size = win::WindowSize(window);
    LayeredSurface surface(size);
    auto* back = GetPointerProperty<Gdiplus::GpImage>(window, Property::BackImage);
    const bool copied = surface && back && CopyBackground(surface, back);
    if (win::gdiplus::Graphics graphics = GraphicsOn(surface.Bitmap())) {
        if (back && !copied) DrawBackground(graphics.Get(), back, size);
        // Top of the Z order first, so where children overlap the lower one
        // ends on top. Hidden children are drawn too.
        for (HWND child = GetWindow(window, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (GetProperty(child, Property::Type) != kNotSkinned)
                DrawChild(window, child, SurfaceCanvas{graphics.Get(), surface.Pixels()});
        }
        // Deleting the graphics finishes all drawing into the pixels.
    }
    if (mode == ComposeMode::ReturnSurface) return surface;

    PresentSurface(window, surface, false);
    CaretFocusRecord& focus = CaretFocus();
    if (window && window == focus.window) {
        focus.surface = std::move(surface);
        focus.surfaceWindow = window;
    }
    return LayeredSurface();
}

win::DibSection PngWindow::RenderSurface(HWND window, const LayeredSurface& surface,
                                         bool withCaret) {
    if (!IsWindow(window) || !surface) return win::DibSection();
    const SIZE size = win::WindowSize(window);
    win::DibSection picture(size.cx, size.cy);
    if (!picture) return picture;
    const win::DibSection& kept = surface.Picture();
    GdiFlush();
    const int rows = std::min(kept.Height(), picture.Height());
    const auto rowBytes =
        static_cast<std::size_t>(std::min(kept.Width(), picture.Width())) * kBytesPerPixel;
    for (int y = 0; y < rows; ++y)
        std::memcpy(picture.Bits() + static_cast<std::size_t>(y) * picture.Width(),
                    kept.Bits() + static_cast<std::size_t>(y) * kept.Width(), rowBytes);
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
    return UpdateLayeredWindow(window, windowDc.Get(), nullptr, &size, source.Get(), &origin, 0,
                               &blend, ULW_ALPHA) != FALSE;
}

bool PngWindow::PresentSurface(HWND window, const LayeredSurface& surface, bool withCaret) {
    if (!IsWindow(window) || !surface) return false;
    const SIZE size = win::WindowSize(window);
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
    win::gdiplus::GdipCreatePen1(MakeArgb(0, 255), 1.0f, Gdiplus::UnitWorld, pen.Out());
    if (!pen) return;
    win::gdiplus::GdipDrawLine(graphics, pen.Get(), static_cast<float>(line.x),
                               static_cast<float>(line.top), static_cast<float>(line.x),
                               static_cast<float>(line.bottom));
}

}  // namespace skin
