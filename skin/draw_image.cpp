/*
 * Draws GDI+ images in two ways. DrawWholeImage scales the whole image into a rectangle through a
 * GDI+ graphics, mirroring past the edges when the sizes differ. CopyImageOver locks the image's
 * top-left pixels as premultiplied ARGB and hands the rows to CopyOver to blend 1:1 into a pixel
 * buffer.
 */
#include "skin/draw_image.h"

#include <algorithm>

namespace skin {

void DrawWholeImage(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image, float x, float y,
                    float width, float height) {
    float imageWidth = 0, imageHeight = 0;
    win::gdiplus::GdipGetImageDimension(image, &imageWidth, &imageHeight);
    // Same size: drawn directly, without making an attributes object.
    if (width == imageWidth && height == imageHeight) {
        win::gdiplus::GdipDrawImageRect(graphics, image, x, y, width, height);
        return;
    }
    win::gdiplus::ImageAttributes edges;
    win::gdiplus::GdipCreateImageAttributes(edges.Out());
    // Tile-flip wrapping makes samples taken past an edge read the mirrored image.
    win::gdiplus::GdipSetImageAttributesWrapMode(edges.Get(), Gdiplus::WrapModeTileFlipXY, 0,
                                                 FALSE);
    win::gdiplus::GdipDrawImageRectRect(graphics, image, x, y, width, height, 0.0f, 0.0f,
                                        imageWidth, imageHeight, Gdiplus::UnitPixel, edges.Get(),
                                        nullptr, nullptr);
}

bool CopyImageOver(PixelRows target, Gdiplus::GpImage* image, int x, int y, int width, int height) {
    UINT imageWidth = 0, imageHeight = 0;
    win::gdiplus::GdipGetImageWidth(image, &imageWidth);
    win::gdiplus::GdipGetImageHeight(image, &imageHeight);
    // Compared as long long, so the unsigned image size cannot turn a negative width into a large
    // one; a negative or zero size returns true with nothing drawn.
    width = std::min<long long>(width, imageWidth);
    height = std::min<long long>(height, imageHeight);
    if (width <= 0 || height <= 0) return true;
    auto* bitmap = reinterpret_cast<Gdiplus::GpBitmap*>(image);
    Gdiplus::Rect part(0, 0, width, height);
    Gdiplus::BitmapData data{};
    // Locked as 32bpp PARGB, so the rows arrive premultiplied whatever the image's own format.
    if (win::gdiplus::GdipBitmapLockBits(bitmap, &part, Gdiplus::ImageLockModeRead,
                                         PixelFormat32bppPARGB, &data) != Gdiplus::Ok)
        return false;
    CopyOver(target, x, y,
             ConstPixelRows{static_cast<const std::uint32_t*>(data.Scan0), width, height,
                            data.Stride / 4});
    win::gdiplus::GdipBitmapUnlockBits(bitmap, &data);
    return true;
}

}  // namespace skin
