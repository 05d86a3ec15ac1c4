/*
 * Table tests of pure helpers for layered drawing that need no window. They cover colour and alpha
 * to ARGB, GDI font fields to a style and pixel size, and the caret line. They also cover where a
 * child's image goes, and premultiply, blend, fill, copy and sub-rectangles over rows of 32-bit
 * pixels given by pointer, width, height and stride.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "skin/argb.h"
#include "skin/caret_geometry.h"
#include "skin/child_placement.h"
#include "skin/control_values.h"
#include "skin/font_mapping.h"
#include "skin/pixel_blend.h"

namespace {

// A GDI colour keeps red in its low byte: 0x000000FF with alpha 255 becomes 0xFFFF0000, the three
// bytes reversed under the alpha.
TEST(MakeArgb, MovesRedToTheHighByteAndBlueToTheLow) {
    struct Case {
        std::uint32_t colour, alpha, argb;
    } cases[] = {
        {0x000000FF, 255, 0xFFFF0000},  // opaque red
        {0x00000000, 255, 0xFF000000},  // opaque black, the caret
        {0x00FF0000, 127, 0x7F0000FF},  // half-transparent blue
        {0x0000FF00, 127, 0x7F00FF00},  // a text box's green fill
        {0x00123456, 0, 0x00563412},
        {0xAB123456, 0x80, 0x80563412},   // the colour's top byte is ignored
        {0x00FFFFFF, 0x1FF, 0xFFFFFFFF},  // only alpha's low byte survives
        {0xFFFFFFFF, 255, 0xFFFFFFFF},    // "no colour" read as a colour
    };
    for (const Case& c : cases)
        EXPECT_EQ(skin::MakeArgb(c.colour, c.alpha), c.argb) << std::hex << c.colour;
}

// Exact values, not a range: 650 lies between the two bold weights and still maps to 0.
TEST(FontMapping, OnlyWeights600And700AreBold) {
    struct Case {
        std::int32_t weight;
        int style;
    } cases[] = {{0, 0}, {400, 0}, {599, 0}, {600, 1}, {650, 0}, {700, 1}, {800, 0}, {900, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(skin::FontStyleFromGdi(c.weight, 0, 0, 0), c.style) << c.weight;
}

TEST(FontMapping, FlagsCountOnlyWhenExactlyOne) {
    struct Case {
        std::uint8_t italic, underline, strikeOut;
        int style;
    } cases[] = {
        {1, 0, 0, skin::kFontItalic},
        {255, 0, 0, 0},
        {0, 1, 0, skin::kFontUnderline},
        {0, 2, 0, 0},
        {0, 0, 1, skin::kFontStrikeout},
        {0, 0, 255, 0},
        {1, 1, 1, skin::kFontItalic | skin::kFontUnderline | skin::kFontStrikeout},
    };
    for (const Case& c : cases)
        EXPECT_EQ(skin::FontStyleFromGdi(400, c.italic, c.underline, c.strikeOut), c.style);
    // With weight 700 and all three flags set the style is 15, so bold adds 1 and the three flags
    // add 14 between them.
    EXPECT_EQ(skin::FontStyleFromGdi(700, 1, 1, 1), 15);
}

// The sign of the GDI height is dropped. INT32_MIN gives 2147483648, so the magnitude must be
// taken where negating the int minimum cannot overflow.
TEST(FontMapping, HeightMagnitudeIsThePixelSize) {
    struct Case {
        std::int32_t height;
        float size;
    } cases[] = {{-12, 12.0f}, {12, 12.0f}, {16, 16.0f}, {0, 0.0f}, {INT32_MIN, 2147483648.0f}};
    for (const Case& c : cases) EXPECT_EQ(skin::FontPixelSizeFromGdiHeight(c.height), c.size);
}

TEST(FontMapping, FaceNameStopsAtTheFirstZeroOrAtTheFieldsEnd) {
    std::array<wchar_t, 64> memory{};
    // Every unit past the field is 'X', so reading even one beyond its end would put an X in the
    // result.
    memory.fill(L'X');  // what lies after the field must never be read
    auto* field = memory.data();
    std::wstring full(skin::kFaceNameUnits, L'A');
    std::copy(full.begin(), full.end(), field);
    // The field holds kFaceNameUnits copies of 'A' and no zero, so the name ends at the field's
    // end.
    EXPECT_EQ(skin::FaceNameFromField(std::span<const wchar_t, 32>(field, 32)), full);

    const wchar_t tahoma[32] = L"Tahoma";
    EXPECT_EQ(skin::FaceNameFromField(tahoma), L"Tahoma");
    const wchar_t empty[32] = {};
    EXPECT_EQ(skin::FaceNameFromField(empty), L"");
}

// The line is 12 pixels tall and 5 right of the caret: x = 10 + 33 + 5 = 48, top = 40 + (17 - 12)
// / 2 = 42, bottom 54. The halving truncates toward zero, as the low box's -3 shows.
TEST(CaretGeometry, TheLineIsCentredInTheBoxAndFivePixelsRightOfTheCaret) {
    struct Case {
        int left, top, height, caretX;
        skin::CaretLine line;
    } cases[] = {
        {10, 40, 17, 0, {15, 42, 54}},  // (17 - 12) / 2 = 2.5 gives 2
        {10, 40, 17, 33, {48, 42, 54}}, {0, 0, 12, 0, {5, 0, 12}}, {0, 100, 30, 7, {12, 109, 121}},
        {0, 20, 5, 0, {5, 17, 29}},  // a low box: (5 - 12) / 2 = -3.5 gives -3
    };
    for (const Case& c : cases) {
        const skin::CaretLine line = skin::CaretLineFor(c.left, c.top, c.height, c.caretX);
        EXPECT_EQ(line.x, c.line.x);
        EXPECT_EQ(line.top, c.line.top);
        EXPECT_EQ(line.bottom, c.line.bottom);
    }
}

TEST(ChildPlacement, ImagesArePlacedInTheChildsBoxOrCroppedWhenTheyWouldSpillOut) {
    // Left 7, top 11, 100 wide and 30 high; every expected rectangle is measured in the same
    // coordinates as this corner.
    const skin::ChildBox box{7, 11, 100, 30};
    struct Case {
        float imageWidth, imageHeight;
        std::intptr_t backType;
        skin::ImagePlacement placement;
    } cases[] = {
        // Larger than the child at natural size: its top-left 100 x 30 only.
        {200, 50, skin::kNaturalSize, {true, 7, 11, 100, 30}},
        {101, 10, skin::kNaturalSize, {true, 7, 11, 100, 30}},
        {10, 31, 9, {true, 7, 11, 100, 30}},  // any other value is natural size
        {100, 30, skin::kNaturalSize, {false, 7, 11, 100, 30}},
        {50, 20, skin::kNaturalSize, {false, 7, 11, 50, 20}},
        // Fitted: 100 x 25, (30 - 25) / 2 = 2.5 truncated to 2.
        {200, 50, skin::kFitAndCentre, {false, 7, 13, 100, 25}},
        // Never enlarged, centred.
        {50, 20, skin::kFitAndCentre, {false, 32, 16, 50, 20}},
        // Stretched, whatever the image's size.
        {200, 50, skin::kStretch, {false, 7, 11, 100, 30}},
        {3, 4, skin::kStretch, {false, 7, 11, 100, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.imageWidth << "x" << c.imageHeight << " type " << c.backType);
        const skin::ImagePlacement p =
            skin::PlaceChildImage(box, c.imageWidth, c.imageHeight, c.backType);
        // cropped is set only at natural size when a side exceeds the box: 101 x 10 crops and 100
        // x 30 does not. A cropped image keeps the box's own rectangle.
        EXPECT_EQ(p.cropped, c.placement.cropped);
        EXPECT_EQ(p.x, c.placement.x);
        EXPECT_EQ(p.y, c.placement.y);
        EXPECT_EQ(p.width, c.placement.width);
        EXPECT_EQ(p.height, c.placement.height);
    }
}

// Premultiply scales each colour by alpha / 255: for 0x800000FF, blue becomes 0xFF * 0x80 / 255 =
// 0x80.
TEST(PixelBlend, PremultipliesAndBlendsSourceOver) {
    struct Case {
        std::uint32_t straight, premultiplied;
    } premultiply[] = {
        {0xFFFF0000, 0xFFFF0000}, {0x800000FF, 0x80000080}, {0x7F00FF00, 0x7F007F00},
        {0x00FFFFFF, 0x00000000}, {0x01FFFFFF, 0x01010101},
    };
    for (const Case& c : premultiply)
        EXPECT_EQ(skin::Premultiply(c.straight), c.premultiplied) << std::hex << c.straight;

    // BlendOver adds the under pixel scaled by 255 minus the over alpha, rounding to nearest. For
    // half over half, alpha is 0x80 + 0x80 * 0x7F / 255 = 0x80 + 63.75, which rounds to 0xC0, and
    // red rounds to 0x40 the same way.
    struct Blend {
        std::uint32_t under, over, result;
    } blends[] = {
        {0x00000000, 0x80000080, 0x80000080},  // over nothing: itself
        {0xFFFF0000, 0xFF00FF00, 0xFF00FF00},  // opaque covers
        {0xFFFF0000, 0x00000000, 0xFFFF0000},  // transparent leaves
        {0xFFFF0000, 0x80000080, 0xFF7F0080},  // half blue over red
        {0x80800000, 0x80000080, 0xC0400080},  // half over half
    };
    for (const Blend& b : blends)
        EXPECT_EQ(skin::BlendOver(b.under, b.over), b.result)
            << std::hex << b.under << " " << b.over;
}

TEST(PixelBlend, FillsAndCopiesOnlyInsideTheTarget) {
    std::array<std::uint32_t, 4 * 3> pixels{};
    const skin::PixelRows target{pixels.data(), 4, 3, 4};
    // Arguments are left, top, width and height, clipped to the target. The colour is
    // premultiplied before blending, so half blue lands as 0x80000080.
    skin::FillOver(target, -1, 1, 3, 5, 0xFF112233);  // columns 0-1, rows 1-2
    // Width and height at the int maximum from column 2 must clip to columns 2-3 without the right
    // edge overflowing.
    skin::FillOver(target, 2, 0, 2147483647, 2147483647, 0x800000FF);
    skin::FillOver(target, 5, 0, 1, 1, 0xFFFFFFFF);  // wholly outside
    const std::array<std::uint32_t, 12> filled = {
        0,          0,          0x80000080, 0x80000080,  //
        0xFF112233, 0xFF112233, 0x80000080, 0x80000080,  //
        0xFF112233, 0xFF112233, 0x80000080, 0x80000080,
    };
    EXPECT_EQ(pixels, filled);

    std::array<std::uint32_t, 4> out{};
    const skin::PixelRows small{out.data(), 2, 2, 2};
    const std::uint32_t source[] = {0x01000001, 0x02000002, 0xFF000003,
                                    0xFF000004, 0xFF000005, 0xFF000006};
    // A 3 x 2 source with its corner at (-1, 1): only its second and third
    // columns of the first row land, in row 1.
    skin::CopyOver(small, -1, 1, skin::ConstPixelRows{source, 3, 2, 3});
    // Source row 0, columns 1 and 2, land at (0, 1) and (1, 1); source row 1 would fall in row 2,
    // outside. Copied over zero, the pixels stay as given.
    EXPECT_EQ(out, (std::array<std::uint32_t, 4>{0, 0, 0x02000002, 0xFF000003}));
}

TEST(PixelBlend, DrawingThroughAPartTouchesOnlyThatPart) {
    // 5 x 4 pixels in rows of 6, the sixth column never drawn.
    std::array<std::uint32_t, 6 * 4> pixels{};
    // Width 5 with stride 6, so a part must keep the parent's stride to walk the same rows.
    const skin::PixelRows rows{pixels.data(), 5, 4, 6};
    struct Case {
        int left, top, width, height;
        int partWidth, partHeight;  // 0 x 0: empty
    } cases[] = {
        {1, 1, 3, 2, 3, 2},   // inside
        {3, 2, 9, 9, 2, 2},   // past the right and bottom: clipped
        {0, 0, 5, 4, 5, 4},   // the whole
        {5, 0, 1, 1, 0, 0},   // right of the rows
        {0, 4, 1, 1, 0, 0},   // below them
        {-1, 0, 3, 3, 0, 0},  // a corner outside would move the origin
        {2, 2, 0, 1, 0, 0},   // nothing wide
        {2, 2, 2147483647, 2147483647, 3, 2},
    };
    for (const Case& c : cases) {
        pixels.fill(0);
        // A corner outside the rows gives an empty part rather than a clipped one. Otherwise width
        // and height are clipped to what remains, so 9 x 9 at (3, 2) becomes 2 x 2.
        const skin::PixelRows part = skin::SubRows(rows, c.left, c.top, c.width, c.height);
        EXPECT_EQ(part.width, c.partWidth) << c.left << "," << c.top;
        EXPECT_EQ(part.height, c.partHeight) << c.left << "," << c.top;
        // An empty part carries a null pointer, and then only its zero area is checked.
        if (!part.pixels) {
            EXPECT_EQ(c.partWidth * c.partHeight, 0);
            continue;
        }
        EXPECT_EQ(part.stride, 6);
        // A fill far larger than the part, from before its corner.
        skin::FillOver(part, -3, -3, 100, 100, 0xFF0000FF);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                const bool inside = x >= c.left && x < c.left + c.partWidth && y >= c.top &&
                                    y < c.top + c.partHeight;
                EXPECT_EQ(pixels[y * 6 + x], inside ? 0xFF0000FFu : 0u)
                    << x << "," << y << " of " << c.left << "," << c.top;
            }
    }
}

}  // namespace
