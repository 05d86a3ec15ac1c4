#pragma once
#include "skin/pixel_blend.h"
#include "win/gdiplus.h"

namespace skin {

// Draws the whole image into the rectangle, scaled to it. Pixels past the
// image's edges are mirrored instead of read as transparent, so a stretched
// opaque image stays opaque up to its last row and column.
void DrawWholeImage(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image, float x, float y,
                    float width, float height);

// Blends the image's top-left width x height pixels (at most the image) over
// the target with their corner at (x, y), 1:1 whatever the image's resolution.
// False, with nothing drawn, when the image's pixels cannot be read.
bool CopyImageOver(PixelRows target, Gdiplus::GpImage* image, int x, int y, int width, int height);

}  // namespace skin
