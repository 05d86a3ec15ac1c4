/*
 * Tests two pure sizing helpers. FitInside scales an image size down into a box, keeping its
 * aspect ratio. PlaceImage turns a back type, a float image size and a box into the rectangle the
 * image is drawn at.
 */
#include "skin/fit.h"

#include <gtest/gtest.h>

namespace {

// Worked case: 300 x 200 into 100 x 50 first scales by width to 100 x 66, which is still too high,
// then by height to 75 x 50. The last case needs the arithmetic to hold with every value at the
// int maximum.
TEST(FitInside, ShrinksKeepingTheAspectRatioAndNeverEnlarges) {
    struct Case {
        int imageWidth, imageHeight, boxWidth, boxHeight;
        skin::FittedSize fitted;
    } cases[] = {
        {200, 100, 100, 100, {100, 50}},
        {100, 300, 100, 100, {33, 100}},
        {50, 40, 100, 100, {50, 40}},
        {100, 100, 100, 100, {100, 100}},
        {300, 200, 100, 50, {75, 50}},  // too wide, then still too high
        {1000, 1, 10, 10, {10, 0}},     // truncated toward zero
        {160, 30, 24, 24, {24, 4}},
        {0, 10, 100, 100, {0, 0}},  // sizes that are not positive fit as nothing
        {10, 10, 0, 10, {0, 0}},
        {10, 10, 10, -5, {0, 0}},
        {-20, 10, 10, 10, {0, 0}},
        {2147483647, 2147483647, 2147483647, 1, {1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(skin::FitInside(c.imageWidth, c.imageHeight, c.boxWidth, c.boxHeight), c.fitted)
            << c.imageWidth << "x" << c.imageHeight << " in " << c.boxWidth << "x" << c.boxHeight;
}

// Centring truncates: 100 x 300 fits as 33 x 100, placed at (100 - 33) / 2 = 33. Back types other
// than the three named ones, such as 7 or -1, keep the natural size.
TEST(PlaceImage, StretchesFitsAndCentresOrKeepsTheNaturalSize) {
    struct Case {
        std::intptr_t backType;
        float imageWidth, imageHeight;
        int boxWidth, boxHeight;
        skin::Placement placed;
    } cases[] = {
        {skin::kStretch, 200, 100, 100, 100, {0, 0, 100, 100}},
        {skin::kStretch, 10, 10, 160, 30, {0, 0, 160, 30}},
        {skin::kFitAndCentre, 200, 100, 100, 100, {0, 25, 100, 50}},
        {skin::kFitAndCentre, 100, 300, 100, 100, {33, 0, 33, 100}},
        {skin::kFitAndCentre, 50, 40, 100, 100, {25, 30, 50, 40}},
        {skin::kFitAndCentre, 50.9f, 40.9f, 101, 101, {25, 30, 50, 40}},  // sizes truncated first
        {skin::kFitAndCentre, 10, 10, 0, 0, {0, 0, 0, 0}},
        {skin::kNaturalSize, 200, 100, 100, 100, {0, 0, 200, 100}},  // clipped by the control
        {7, 50, 40, 100, 100, {0, 0, 50, 40}},
        {-1, 50, 40, 100, 100, {0, 0, 50, 40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            skin::PlaceImage(c.backType, c.imageWidth, c.imageHeight, c.boxWidth, c.boxHeight),
            c.placed)
            << "back type " << c.backType << ", " << c.imageWidth << "x" << c.imageHeight << " in "
            << c.boxWidth << "x" << c.boxHeight;
}

}  // namespace
