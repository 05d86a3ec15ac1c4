#pragma once
#include "skin/control_values.h"

// Where an image goes inside a control: pure geometry on plain numbers.
namespace skin {

struct FittedSize {
    int width = 0;
    int height = 0;
    bool operator==(const FittedSize&) const = default;
};

// The image shrunk to fit the box with its aspect ratio kept, never enlarged.
// Products and quotients are taken in floating point and truncated toward
// zero. A size that is not positive fits as 0 x 0: nothing is drawn.
FittedSize FitInside(int imageWidth, int imageHeight, int boxWidth, int boxHeight);

struct Placement {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const Placement&) const = default;
};

// The rectangle an image of the given size is drawn into in a control of the
// given size: stretched over it, fitted and centred, or at natural size from
// the top-left corner (every other BackType).
Placement PlaceImage(std::intptr_t backType, float imageWidth, float imageHeight, int boxWidth,
                     int boxHeight);

}  // namespace skin
