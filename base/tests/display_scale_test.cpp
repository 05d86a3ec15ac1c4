/*
 * Checks the DPI scaling against worked roundings, the choice of drawn scale at each DPI, and
 * ImageBytes::ForDpi's pick among its drawings.
 */
#include "base/display_scale.h"

#include <gtest/gtest.h>

#include "base/image_bytes.h"

// The window sizes a player sees at each common scale, and the halves that
// decide them: MulDiv rounds half away from zero.
TEST(ScaleToDpi, RoundsHalfAwayFromZeroAsTheSystemDoes) {
    struct Case {
        int value;
        unsigned dpi;
        int expected;
    } cases[] = {
        {620, 96, 620},  {455, 96, 455},   {620, 120, 775},       {455, 120, 569}, {620, 144, 930},
        {455, 144, 683}, {620, 192, 1240}, {455, 192, 910},       {17, 120, 21},   {31, 120, 39},
        {30, 120, 38},   {1, 144, 2},      {-3, 144, -5},         {-1, 120, -1},   {0, 192, 0},
        {12, 168, 21},   {455, 0, 455},    {100000, 288, 300000},
    };
    // 30 at 120 DPI is 3600 / 96 = 37.5, a half, so 38; 455 at 120 is 568.75, so 569; -1 at 120 is
    // -1.25, so -1.
    for (const Case& c : cases)
        EXPECT_EQ(ScaleToDpi(c.value, c.dpi), c.expected) << c.value << " at " << c.dpi;
}

TEST(DrawnScaleIndex, TakesTheDrawingOfTheScaleOrTheNextLargerNeverASmallerOne) {
    struct Case {
        unsigned dpi;
        int percent;
    } cases[] = {
        {72, 100},  {96, 100},  {97, 125},  {110, 125}, {120, 125}, {121, 150},
        {144, 150}, {168, 200}, {192, 200}, {240, 200}, {0, 100},
    };
    // 97 DPI gives 9700 > 9600, so 100% is too small and 125% is taken; 240 DPI passes every scale
    // and gets the largest, 200%.
    for (const Case& c : cases)
        EXPECT_EQ(kDrawnScalePercents[DrawnScaleIndex(c.dpi)], c.percent) << c.dpi;
}

TEST(ImageBytesForDpi, PicksTheDrawingOfTheScaleAndKeepsOneDrawnOnlyOnce) {
    // Only pointers are compared, so the zeroed bytes never need to form an image.
    static const unsigned char kRaw[4][8] = {};
    const ImageBytes larger[] = {{kRaw[1], 8}, {kRaw[2], 8}, {kRaw[3], 8}};
    const ImageBytes drawn{kRaw[0], 8, larger};
    EXPECT_EQ(drawn.ForDpi(96).raw, kRaw[0]);
    EXPECT_EQ(drawn.ForDpi(120).raw, kRaw[1]);
    EXPECT_EQ(drawn.ForDpi(144).raw, kRaw[2]);
    EXPECT_EQ(drawn.ForDpi(192).raw, kRaw[3]);
    // 168 DPI is 175%, which is not drawn, so the 200% drawing is reduced rather than the 150% one
    // enlarged.
    EXPECT_EQ(drawn.ForDpi(168).raw, kRaw[3]);
    const ImageBytes once{kRaw[0], 8};
    EXPECT_EQ(once.ForDpi(192).raw, kRaw[0]);
}
