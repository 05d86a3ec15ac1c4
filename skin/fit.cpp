#include "skin/fit.h"

namespace skin {
namespace {

// a * b / c truncated toward zero; the result lies between 0 and a, since
// callers pass b < c, so it always fits an int.
int ScaleDown(int a, int b, int c) {
    return static_cast<int>(static_cast<double>(a) * b / c);
}

}  // namespace

FittedSize FitInside(int imageWidth, int imageHeight, int boxWidth, int boxHeight) {
    if (imageWidth <= 0 || imageHeight <= 0 || boxWidth <= 0 || boxHeight <= 0) return {};
    FittedSize fitted{imageWidth, imageHeight};
    if (fitted.width > boxWidth) {
        fitted.height = ScaleDown(imageHeight, boxWidth, imageWidth);
        fitted.width = boxWidth;
    }
    if (fitted.height > boxHeight) {
        fitted.width = ScaleDown(fitted.width, boxHeight, fitted.height);
        fitted.height = boxHeight;
    }
    return fitted;
}

Placement PlaceImage(std::intptr_t backType, float imageWidth, float imageHeight, int boxWidth,
                     int boxHeight) {
    switch (backType) {
        case kStretch:
            return {0, 0, static_cast<float>(boxWidth), static_cast<float>(boxHeight)};
        case kFitAndCentre: {
            // The image's size is truncated before fitting; an image too
            // large for an int cannot come from a decoder, so it fits as 0.
            const bool sane = imageWidth < 1e9f && imageHeight < 1e9f;
            const FittedSize fitted =
                sane ? FitInside(static_cast<int>(imageWidth), static_cast<int>(imageHeight),
                                 boxWidth, boxHeight)
                     : FittedSize{};
            if (fitted.width == 0) return {};
            return {static_cast<float>(static_cast<int>((boxWidth - fitted.width) / 2.0)),
                    static_cast<float>(static_cast<int>((boxHeight - fitted.height) / 2.0)),
                    static_cast<float>(fitted.width), static_cast<float>(fitted.height)};
        }
        default:
            return {0, 0, imageWidth, imageHeight};
    }
}

}  // namespace skin
