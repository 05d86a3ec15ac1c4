#pragma once
#include <cstdint>

// Where a layered window draws a skinned child's image, from the child's box
// in the window's client coordinates, the image's size and its BackType.
namespace skin {

struct ChildBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct ImagePlacement {
    // The image is larger than the child at natural size: only its top-left
    // width x height pixels are drawn, 1:1 at (x, y), and a text box gets no
    // border and no text.
    bool cropped = false;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// The placements of a control on an ordinary window, moved to the child's
// corner, and cropping where those would let the image spill out.
ImagePlacement PlaceChildImage(ChildBox box, float imageWidth, float imageHeight,
                               std::intptr_t backType);

}  // namespace skin
