#pragma once
#include <windows.h>

#include <utility>

#include "skin/pixel_blend.h"
#include "win/gdi.h"
#include "win/gdiplus.h"

namespace skin {

// A layered window's composed picture: premultiplied 32-bit pixels in a DIB
// section, as UpdateLayeredWindow takes them, with a GDI+ bitmap over the same
// pixels to draw into. Composing into it directly spares a copy per look
// change. Starts fully transparent.
class LayeredSurface {
  public:
    LayeredSurface() = default;
    // Empty when the size is not positive or the system refuses.
    explicit LayeredSurface(SIZE size);
    LayeredSurface(LayeredSurface&&) noexcept = default;
    LayeredSurface& operator=(LayeredSurface&& other) noexcept {
        // The old bitmap goes before the pixels under it.
        bitmap_ = std::move(other.bitmap_);
        picture_ = std::move(other.picture_);
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(bitmap_); }
    const win::DibSection& Picture() const { return picture_; }
    PixelRows Pixels() const {
        return PixelRows{picture_.Bits(), picture_.Width(), picture_.Height(), picture_.Width()};
    }
    // The GDI+ bitmap over the pixels; null for an empty surface.
    Gdiplus::GpImage* Bitmap() const { return bitmap_.Get(); }
    // New GDI+ graphics drawing into the pixels; null for an empty surface.
    win::gdiplus::Graphics MakeGraphics() const;

  private:
    win::DibSection picture_;
    // Declared after the pixels it draws on, so it goes first.
    win::gdiplus::Image bitmap_;
};

}  // namespace skin
