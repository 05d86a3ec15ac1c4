// Composing a layered window's surface and presenting it.
#include "skin/argb.h"
#include "skin/caret_focus.h"
#include "skin/caret_geometry.h"
#include "skin/draw_image.h"
#include "skin/layered_render.h"
#include "skin/png_window.h"
#include "skin/property_bag.h"

namespace skin {
namespace {

SIZE WindowSize(HWND window) {
    RECT rect{};
    if (!GetWindowRect(window, &rect)) return SIZE{0, 0};
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

win::gdiplus::Image NewTransparentBitmap(SIZE size) {
    win::gdiplus::Image bitmap;
    if (size.cx <= 0 || size.cy <= 0) return bitmap;
    win::gdiplus::GdipCreateBitmapFromScan0(size.cx, size.cy, 0, PixelFormat32bppARGB, nullptr,
                                            reinterpret_cast<Gdiplus::GpBitmap**>(bitmap.Out()));
    return bitmap;
}

win::gdiplus::Graphics GraphicsOn(Gdiplus::GpImage* image) {
    win::gdiplus::Graphics graphics;
    if (image) win::gdiplus::GdipGetImageGraphicsContext(image, graphics.Out());
    return graphics;
}

}  // namespace

win::gdiplus::Image PngWindow::ComposeSurface(HWND window, ComposeMode mode) {
    win::gdiplus::Image surface = NewTransparentBitmap(WindowSize(window));
    if (win::gdiplus::Graphics graphics = GraphicsOn(surface.Get())) {
        if (auto* back = GetPointerProperty<Gdiplus::GpImage>(window, Property::BackImage)) {
            float width = 0, height = 0;
            win::gdiplus::GdipGetImageDimension(surface.Get(), &width, &height);
            DrawWholeImage(graphics.Get(), back, 0.0f, 0.0f, width, height);
        }
        // Top of the Z order first, so where children overlap the lower one
        // ends on top. Hidden children are drawn too.
        for (HWND child = GetWindow(window, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (GetProperty(child, Property::Type) != kNotSkinned)
                DrawChild(window, child, graphics.Get());
        }
    }
    if (mode == ComposeMode::ReturnSurface) return surface;

    PresentSurface(window, surface.Get(), false);
    CaretFocusRecord& focus = CaretFocus();
    if (window && window == focus.window) {
        focus.surface = std::move(surface);
        focus.surfaceWindow = window;
    }
    return win::gdiplus::Image();
}

win::DibSection PngWindow::RenderSurface(HWND window, Gdiplus::GpImage* surface, bool withCaret) {
    if (!IsWindow(window) || !surface) return win::DibSection();
    const SIZE size = WindowSize(window);
    win::DibSection picture(size.cx, size.cy);
    if (!picture) return picture;
    // GDI+ draws straight into the section's pixels, premultiplied as
    // UpdateLayeredWindow wants them.
    win::gdiplus::Image target;
    win::gdiplus::GdipCreateBitmapFromScan0(size.cx, size.cy, size.cx * 4, PixelFormat32bppPARGB,
                                            reinterpret_cast<BYTE*>(picture.Bits()),
                                            reinterpret_cast<Gdiplus::GpBitmap**>(target.Out()));
    win::gdiplus::Graphics graphics = GraphicsOn(target.Get());
    if (!graphics) return win::DibSection();
    UINT width = 0, height = 0;
    win::gdiplus::GdipGetImageWidth(surface, &width);
    win::gdiplus::GdipGetImageHeight(surface, &height);
    win::gdiplus::GdipDrawImageRect(graphics.Get(), surface, 0.0f, 0.0f, static_cast<float>(width),
                                    static_cast<float>(height));
    if (withCaret) DrawCaret(window, CaretFocus().edit, graphics.Get());
    // Deleting the graphics and the bitmap over the pixels finishes all drawing.
    graphics = win::gdiplus::Graphics();
    target = win::gdiplus::Image();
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

bool PngWindow::PresentSurface(HWND window, Gdiplus::GpImage* surface, bool withCaret) {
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
