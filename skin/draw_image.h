#pragma once
#include "win/gdiplus.h"

namespace skin {

// Draws the whole image into the rectangle, scaled to it. Pixels past the
// image's edges are mirrored instead of read as transparent, so a stretched
// opaque image stays opaque up to its last row and column.
void DrawWholeImage(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image, float x, float y,
                    float width, float height);

}  // namespace skin
