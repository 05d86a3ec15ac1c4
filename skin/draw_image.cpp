#include "skin/draw_image.h"

namespace skin {

void DrawWholeImage(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image, float x, float y,
                    float width, float height) {
    float imageWidth = 0, imageHeight = 0;
    win::gdiplus::GdipGetImageDimension(image, &imageWidth, &imageHeight);
    if (width == imageWidth && height == imageHeight) {
        win::gdiplus::GdipDrawImageRect(graphics, image, x, y, width, height);
        return;
    }
    win::gdiplus::ImageAttributes edges;
    win::gdiplus::GdipCreateImageAttributes(edges.Out());
    win::gdiplus::GdipSetImageAttributesWrapMode(edges.Get(), Gdiplus::WrapModeTileFlipXY, 0,
                                                 FALSE);
    win::gdiplus::GdipDrawImageRectRect(graphics, image, x, y, width, height, 0.0f, 0.0f,
                                        imageWidth, imageHeight, Gdiplus::UnitPixel, edges.Get(),
                                        nullptr, nullptr);
}

}  // namespace skin
