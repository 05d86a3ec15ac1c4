/*
 * Builds small 32bpp ARGB GDI+ bitmaps for tests by creating an empty bitmap, locking the whole of
 * it for writing and filling every pixel from a callback of (x, y). SolidImage passes a callback
 * that ignores the coordinates.
 */
#include "skin/tests/layered_test_images.h"

namespace skin::testing {

win::gdiplus::Image MakeImage(int width, int height,
                              const std::function<std::uint32_t(int, int)>& argb) {
    win::gdiplus::Image image;
    win::gdiplus::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr,
                                            reinterpret_cast<Gdiplus::GpBitmap**>(image.Out()));
    // A failed creation leaves the image empty, and that empty image is returned as it is.
    if (!image) return image;
    auto* bitmap = reinterpret_cast<Gdiplus::GpBitmap*>(image.Get());
    Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData data{};
    if (win::gdiplus::GdipBitmapLockBits(bitmap, &all, Gdiplus::ImageLockModeWrite,
                                         PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return win::gdiplus::Image();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<BYTE*>(data.Scan0) +
                                                     static_cast<std::ptrdiff_t>(y) * data.Stride);
        for (int x = 0; x < width; ++x) row[x] = argb(x, y);
    }
    win::gdiplus::GdipBitmapUnlockBits(bitmap, &data);
    return image;
}

win::gdiplus::Image SolidImage(int width, int height, std::uint32_t argb) {
    return MakeImage(width, height, [argb](int, int) { return argb; });
}

}  // namespace skin::testing
