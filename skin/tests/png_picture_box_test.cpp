/*
 * Exercises skin::PngPictureBox inside the fixture's parent window. Each test creates or attaches
 * a box and gives it an image, either as encoded bytes or as a decoded GDI+ image. It then pumps
 * messages so the box paints, and reads back the pixels shown. Colours are compared with Near,
 * which allows for rounding from alpha blending, and clear parts are expected to show the parent's
 * background. The last test also draws the box off screen and expects the same pixels as on
 * screen.
 */
#include "skin/png_picture_box.h"

#include <gtest/gtest.h>

#include <string>

#include "skin/image_loading.h"
#include "skin/skin_library.h"
#include "skin/tests/test_images.h"
#include "skin/tests/window_fixture.h"
#include "win/gdi.h"

namespace {

using skin::Property;
using skin_test::kParentBackground;
using skin_test::Near;
using skin_test::ShownPixel;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

using PictureBoxTest = skin_test::TestParentFixture;

// A 20x20 picture of the test's own, drawn into as a composed page would be.
class OwnPicture {
  public:
    OwnPicture() : bitmap_(20, 20), selected_(dc_.Get(), bitmap_.Get()) {}
    HDC Dc() const { return dc_.Get(); }

  private:
    // Members are built in declaration order, so the constructor's selected_ gets a live dc_ and
    // bitmap_. They are destroyed in reverse, so selected_ goes first.
    win::MemoryDc dc_{nullptr};
    win::DibSection bitmap_;
    win::SelectedObject selected_;
};

TEST_F(PictureBoxTest, AttachingMarksTheWindowAndRefusesWhatIsNotOne) {
    skin::PngPictureBox box;
    // The test never created a window with this value, so Attach must refuse it and leave the box
    // without a handle.
    box.Attach(reinterpret_cast<HWND>(0x4321));
    EXPECT_EQ(box.GetHwnd(), nullptr);

    // Unlike the refused Attach, Create returns the new child. It marks the child with the
    // picture-box type property, the box's own window procedure and its fixed text.
    HWND window = box.Create(parent_, 10, 10, 32, 32);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(skin::GetProperty(window, Property::Type), skin::kPictureBoxControl);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)),
              skin::PngPictureBox::WindowProc);
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    EXPECT_STREQ(text, skin::kPictureBoxText);
}

// Left third opaque red, middle third clear, right third half-transparent blue.
TEST_F(PictureBoxTest, BlendsTheImageOverTheParentsBackground) {
    const auto bytes = skin_test::MakePngImageBytes(30, 20, [](int x, int) -> std::uint32_t {
        return x < 10 ? 0xFFFF0000 : x < 20 ? 0x00000000 : 0x800000FF;
    });
    skin::PngPictureBox box;
    HWND window = box.Create(parent_, 20, 20, 30, 20);
    box.SetImageFromBytes(bytes);
    skin_test::Pump();
    EXPECT_TRUE(Near(ShownPixel(window, 5, 10), kRed)) << std::hex << ShownPixel(window, 5, 10);
    EXPECT_TRUE(Near(ShownPixel(window, 15, 10), kParentBackground))
        << std::hex << ShownPixel(window, 15, 10);
    const COLORREF half = RGB(0, 80, 128);  // blue at 50 % over (0, 160, 0)
    // Alpha 0x80 is 128 of 255, about a half. Blue 255 x 0.5 gives about 128 and the parent's
    // green 160 x 0.5 gives 80. The tolerance of 4 absorbs the rounding.
    EXPECT_TRUE(Near(ShownPixel(window, 25, 10), half, 4))
        << std::hex << ShownPixel(window, 25, 10);
}

TEST_F(PictureBoxTest, PlacesTheImageByBackType) {
    // 64 x 32: left half red, right half blue, in a 32 x 32 box.
    const auto bytes = skin_test::MakePngImageBytes(
        64, 32, [](int x, int) -> std::uint32_t { return x < 32 ? 0xFFFF0000 : 0xFF0000FF; });
    // Stretch halves the image across, so box x 8 reads image x 16 (red) and box x 24 reads image
    // x 48 (blue). Fit and centre scales 64 x 32 by a half to 32 x 16, centred on rows 8 to 23, so
    // row 3 shows the parent. The value 5 names none of the three types and is expected to place
    // like natural size.
    struct Case {
        std::intptr_t backType;
        COLORREF left, right, top;  // at (8, 16), (24, 16) and (8, 3)
    } cases[] = {
        {skin::kNaturalSize, kRed, kRed, kRed},                 // clipped to its left half
        {skin::kStretch, kRed, kBlue, kRed},                    // squeezed into the box
        {skin::kFitAndCentre, kRed, kBlue, kParentBackground},  // 32 x 16 at (0, 8)
        {5, kRed, kRed, kRed},
    };
    for (const Case& c : cases) {
        skin::PngPictureBox box;
        HWND window = box.Create(parent_, 60, 20, 32, 32);
        box.SetBackType(c.backType);
        box.SetImageFromBytes(bytes);
        skin_test::Pump();
        EXPECT_TRUE(Near(ShownPixel(window, 8, 16), c.left)) << "back type " << c.backType;
        EXPECT_TRUE(Near(ShownPixel(window, 24, 16), c.right)) << "back type " << c.backType;
        EXPECT_TRUE(Near(ShownPixel(window, 8, 3), c.top)) << "back type " << c.backType;
        // Each box is destroyed and its messages pumped before the next case creates another at
        // the same position.
        DestroyWindow(window);
        skin_test::Pump();
    }
}

// A new icon's clear parts show the parent, never the icon shown before.
TEST_F(PictureBoxTest, ANewImageNeverShowsTheOldOneThroughItsClearParts) {
    const auto opaque = skin_test::MakePngImageBytes(24, 24, [](int, int) { return 0xFFFF0000u; });
    const auto mostlyClear = skin_test::MakePngImageBytes(
        24, 24, [](int x, int y) { return x < 4 && y < 4 ? 0xFF0000FFu : 0u; });
    skin::PngPictureBox box;
    HWND window = box.Create(parent_, 100, 40, 24, 24);
    // Two rounds, so going back from the clear image to the opaque one is checked as well as the
    // first switch.
    for (int round = 0; round < 2; ++round) {
        box.SetImageFromBytes(opaque);
        skin_test::Pump();
        ASSERT_TRUE(Near(ShownPixel(window, 12, 12), kRed));
        box.SetImageFromBytes(mostlyClear);
        skin_test::Pump();
        EXPECT_TRUE(Near(ShownPixel(window, 12, 12), kParentBackground))
            << std::hex << ShownPixel(window, 12, 12);
        EXPECT_TRUE(Near(ShownPixel(window, 1, 1), kBlue));
    }
}

TEST_F(PictureBoxTest, BytesThatDoNotDecodeClearThePicture) {
    const auto opaque = skin_test::MakePngImageBytes(16, 16, [](int, int) { return 0xFFFF0000u; });
    skin::PngPictureBox box;
    HWND window = box.Create(parent_, 140, 40, 16, 16);
    box.SetImageFromBytes(opaque);
    skin_test::Pump();
    ASSERT_TRUE(Near(ShownPixel(window, 8, 8), kRed));
    // These bytes fail to decode. The box then drops its previous image, so both its image
    // property and its pixels fall back to nothing.
    const std::uint8_t broken[] = {1, 0, 0, 0, 99, 0, 0, 0, 0x89, 'P'};
    box.SetImageFromBytes(broken);
    skin_test::Pump();
    EXPECT_EQ(skin::GetProperty(window, Property::BackImage), 0);
    EXPECT_TRUE(Near(ShownPixel(window, 8, 8), kParentBackground));
}

// Into a picture of the test's own, the box draws what it paints: its image
// half red over the parent's green, not the plain control underneath. Drawn
// by DrawImage into any device context, and printed (WM_PRINTCLIENT) onto a
// page composed off screen.
TEST_F(PictureBoxTest, DrawnOrPrintedIntoAPictureItDrawsWhatItPaints) {
    const struct {
        const char* how;
        void (*draw)(HWND window, HDC dc);
    } ways[] = {
        {"DrawImage", skin::PngPictureBox::DrawImage},
        {"WM_PRINTCLIENT",
         [](HWND window, HDC dc) {
             SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
         }},
    };
    // Half-transparent red over the parent's (0, 160, 0): red 255 x 0.5 is about 128 and green 160
    // x 0.5 is 80, giving the RGB(128, 80, 0) checked below.
    win::gdiplus::Image image = skin_test::SolidImage(10, 10, 0x80FF0000);
    skin::PngPictureBox box;
    HWND window = box.Create(parent_, 10, 100, 20, 20);
    box.SetImage(image.Get());
    skin_test::Pump();
    // Each way draws into a fresh OwnPicture, so neither reads the other's result.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        const OwnPicture picture;
        HDC memory = picture.Dc();
        way.draw(window, memory);
        EXPECT_TRUE(Near(GetPixel(memory, 5, 5), ShownPixel(window, 5, 5), 4))
            << std::hex << GetPixel(memory, 5, 5) << " drawn, " << ShownPixel(window, 5, 5)
            << " painted";
        EXPECT_TRUE(Near(GetPixel(memory, 5, 5), RGB(128, 80, 0), 4))
            << std::hex << GetPixel(memory, 5, 5);
        // (15, 15) lies outside the 10 x 10 image in the 20 x 20 box, so only the parent's
        // background may show there.
        EXPECT_TRUE(Near(GetPixel(memory, 15, 15), kParentBackground));
    }
    DestroyWindow(window);
}

}  // namespace
