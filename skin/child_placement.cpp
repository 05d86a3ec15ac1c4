/*
 * Places a skinned child's image in its layered window's client coordinates. An image larger than
 * the child at natural size is cropped: the child's own box, drawn 1:1; otherwise PlaceImage's
 * rectangle inside the child is shifted by the child's corner.
 */
#include "skin/child_placement.h"

#include "skin/control_values.h"
#include "skin/fit.h"

namespace skin {
namespace {
// Larger than the child by more than float noise.
constexpr float kLargerThanChild = 1e-7f;
}  // namespace

ImagePlacement PlaceChildImage(ChildBox box, float imageWidth, float imageHeight,
                               std::intptr_t backType) {
    ImagePlacement placement;
    // A 200 x 100 image in a 160 x 30 box is cropped at natural size but scaled to 160 x 30 with
    // kStretch; excesses under 1e-7 do not count.
    if (backType != kStretch && backType != kFitAndCentre &&
        (imageWidth - static_cast<float>(box.width) > kLargerThanChild ||
         imageHeight - static_cast<float>(box.height) > kLargerThanChild)) {
        placement.cropped = true;
        placement.x = static_cast<float>(box.x);
        placement.y = static_cast<float>(box.y);
        placement.width = static_cast<float>(box.width);
        placement.height = static_cast<float>(box.height);
        return placement;
    }
    const Placement inBox = PlaceImage(backType, imageWidth, imageHeight, box.width, box.height);
    placement.x = static_cast<float>(box.x) + inBox.x;
    placement.y = static_cast<float>(box.y) + inBox.y;
    placement.width = inBox.width;
    placement.height = inBox.height;
    return placement;
}

}  // namespace skin
