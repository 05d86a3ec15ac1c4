#include "skin/kept_surface.h"

#include <commctrl.h>

#include <cstring>
#include <memory>

#include "skin/callback_guard.h"
#include "skin/draw_image.h"
#include "skin/property_bag.h"

namespace skin {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr UINT_PTR kKeptSurfaceSubclassId = 1;

// The window's surface is found through a property, but owned by this
// subclass, which is handed it as its reference data: a parent hook of the
// skinned controls strips the window of every property of the library before
// the window's own procedures see WM_NCDESTROY.
LRESULT CALLBACK ReleaseWithWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR kept) {
    return GuardMessage(window, message, wParam, lParam, DefSubclassProc, [&]() -> LRESULT {
        if (message != WM_NCDESTROY) return DefSubclassProc(window, message, wParam, lParam);
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        RemoveWindowSubclass(window, &ReleaseWithWindow, id);
        RemoveProperty(window, Property::KeptSurface);
        delete reinterpret_cast<KeptSurface*>(kept);
        return result;
    });
}

}  // namespace

void PaintBackground(const LayeredSurface& surface, Gdiplus::GpGraphics* graphics,
                     Gdiplus::GpImage* back) {
    if (!surface || !back) return;
    // Converting costs a fraction of drawing.
    if (win::gdiplus::CopyPremultiplied(back, surface.Picture())) return;
    if (!graphics) return;
    // The surface is still transparent, so copying the background gives what
    // blending it would, at a lower cost.
    win::gdiplus::GdipSetCompositingMode(graphics, Gdiplus::CompositingModeSourceCopy);
    DrawWholeImage(graphics, back, 0.0f, 0.0f, static_cast<float>(surface.Picture().Width()),
                   static_cast<float>(surface.Picture().Height()));
    win::gdiplus::GdipSetCompositingMode(graphics, Gdiplus::CompositingModeSourceOver);
}

KeptSurface::KeptSurface(SIZE size)
    : surface_(size),
      graphics_(surface_.MakeGraphics()),
      dc_(nullptr),
      selected_(dc_.Get(), surface_.Picture().Get()) {}

void KeptSurface::RestoreBackground(Gdiplus::GpImage* back, const RECT& area) {
    if (!surface_) return;
    if (back && (back != backgroundOf_ || !background_)) {
        background_ = LayeredSurface(Size());
        win::gdiplus::Graphics graphics = background_.MakeGraphics();
        PaintBackground(background_, graphics.Get(), back);
        backgroundOf_ = background_ ? back : nullptr;
    }
    const RECT whole{0, 0, Size().cx, Size().cy};
    RECT part{};
    if (!IntersectRect(&part, &area, &whole)) return;
    // GDI and GDI+ finish with the pixels before they are written directly.
    GdiFlush();
    win::gdiplus::GdipFlush(graphics_.Get(), Gdiplus::FlushIntentionSync);
    const PixelRows to = surface_.Pixels();
    const bool withBackground = back && background_;
    const PixelRows from = background_.Pixels();
    const auto rowBytes = static_cast<std::size_t>(part.right - part.left) * kBytesPerPixel;
    for (int y = part.top; y < part.bottom; ++y) {
        std::uint32_t* row = to.pixels + static_cast<std::ptrdiff_t>(y) * to.stride + part.left;
        if (withBackground)
            std::memcpy(row, from.pixels + static_cast<std::ptrdiff_t>(y) * from.stride + part.left,
                        rowBytes);
        else
            std::memset(row, 0, rowBytes);
    }
}

void KeptSurface::ForgetBackground() {
    background_ = LayeredSurface();
    backgroundOf_ = nullptr;
}

KeptSurface* FindKeptSurface(HWND window) {
    return GetPointerProperty<KeptSurface>(window, Property::KeptSurface);
}

KeptSurface* KeptSurfaceFor(HWND window, SIZE size) {
    if (!IsWindow(window)) return nullptr;
    KeptSurface* old = FindKeptSurface(window);
    if (old && old->Size().cx == size.cx && old->Size().cy == size.cy) return old;
    auto made = std::make_unique<KeptSurface>(size);
    // Installing the subclass again hands it the new surface.
    if (!*made || !SetWindowSubclass(window, &ReleaseWithWindow, kKeptSurfaceSubclassId,
                                     reinterpret_cast<DWORD_PTR>(made.get())))
        return nullptr;
    SetPointerProperty(window, Property::KeptSurface, made.get());
    delete old;
    return made.release();
}

void PresentKept(HWND window, const KeptSurface& kept, const RECT* dirty) {
    GdiFlush();
    SIZE size = kept.Size();
    POINT origin{0, 0};
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UPDATELAYEREDWINDOWINFO info{};
    info.cbSize = sizeof info;
    info.psize = &size;
    info.hdcSrc = kept.Dc();
    info.pptSrc = &origin;
    info.pblend = &blend;
    info.dwFlags = ULW_ALPHA;
    info.prcDirty = dirty;
    UpdateLayeredWindowIndirect(window, &info);
}

}  // namespace skin
