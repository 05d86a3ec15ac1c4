// What a layered window's surface shows: the background, skinned children in
// their current state and text boxes, read back as premultiplied pixels.
#include "skin/layered_render.h"

#include <gtest/gtest.h>

#include "skin/tests/layered_test_images.h"
#include "skin/tests/layered_window_fixture.h"

namespace skin::testing {
namespace {

// 0xFF * 0x80 / 255 = 0x80 for blue, so the premultiplied form has alpha 0x80 and blue 0x80.
constexpr std::uint32_t kHalfBlue = 0x800000FF;
constexpr std::uint32_t kHalfBluePremultiplied = 0x80000080;

using LayeredRenderTest = LayeredWindowTest;

// Three bands of the background are read back from a full composition. Opaque pixels come back
// unchanged, transparent ones as zero and half-transparent ones premultiplied.
TEST_F(LayeredRenderTest, BackgroundOpaqueTransparentAndHalfTransparentArePremultiplied) {
    Gdiplus::GpImage* back = Keep(MakeImage(kWidth, kHeight, [](int x, int) -> std::uint32_t {
        return x < 40 ? kOpaqueRed : x < 80 ? 0x00000000 : kHalfBlue;
    }));
    ASSERT_EQ(layered_.SetBackImage(back), 1);
    // SetBackImage leaves the window with the layered extended style and no other.
    EXPECT_EQ(GetWindowLongPtrW(window_, GWL_EXSTYLE), WS_EX_LAYERED);

    const LayeredSurface surface = Composed();
    const win::DibSection& picture = surface.Picture();
    ASSERT_EQ(picture.Width(), kWidth);
    ASSERT_EQ(picture.Height(), kHeight);
    EXPECT_EQ(picture.Pixel(20, 30), kOpaqueRed);
    EXPECT_EQ(picture.Pixel(60, 30), 0x00000000u);
    EXPECT_EQ(picture.Pixel(100, 30), kHalfBluePremultiplied);
    EXPECT_TRUE(PngWindow::UpdateLayered(window_, picture));
}

// A 100 x 100 background on a 500 x 517 window is scaled to the window's size on each axis. The
// samples cover the middle and three corners just inside the edges.
TEST_F(LayeredRenderTest, ASmallBackgroundIsStretchedOverTheWholeWindow) {
    HWND big = NewTopLevel(0, 500, 517);
    PngWindow layered;
    ASSERT_EQ(layered.Attach(big), 1);
    ASSERT_EQ(layered.SetBackImage(Keep(SolidImage(100, 100, kOpaqueGreen))), 1);
    const LayeredSurface surface =
        PngWindow::ComposeSurface(big, PngWindow::ComposeMode::ReturnSurface);
    const win::DibSection& picture = surface.Picture();
    ASSERT_EQ(picture.Width(), 500);
    ASSERT_EQ(picture.Height(), 517);
    for (POINT p : {POINT{1, 1}, POINT{250, 258}, POINT{498, 515}, POINT{498, 1}})
        EXPECT_EQ(picture.Pixel(p.x, p.y), kOpaqueGreen) << p.x << "," << p.y;
    DestroyWindow(big);
}

// Adopting with no children and no background still composes a surface of the window's size, and
// the sampled pixels, every seventh in each direction, are all zero.
TEST_F(LayeredRenderTest, NoBackgroundAndNoChildrenIsFullyTransparent) {
    layered_.AdoptChildren();
    const LayeredSurface surface = Composed();
    const win::DibSection& picture = surface.Picture();
    ASSERT_TRUE(picture);
    for (int y = 0; y < kHeight; y += 7)
        for (int x = 0; x < kWidth; x += 7) ASSERT_EQ(picture.Pixel(x, y), 0u) << x << "," << y;
}

// A hidden picture box still adds its image: red inside its 20 x 20 rectangle, and the
// premultiplied background outside it.
TEST_F(LayeredRenderTest, APictureBoxIsDrawnOverTheBackgroundEvenWhenHidden) {
    ASSERT_EQ(layered_.SetBackImage(Keep(SolidImage(kWidth, kHeight, kHalfBlue))), 1);
    HWND box = AddChild("STATIC", {10, 10, 30, 30}, kPictureBoxControl);
    SetPointerProperty(box, Property::BackImage, Keep(SolidImage(20, 20, kOpaqueRed)));
    ShowWindow(box, SW_HIDE);
    const LayeredSurface surface = Composed();
    const win::DibSection& picture = surface.Picture();
    EXPECT_EQ(picture.Pixel(15, 15), kOpaqueRed);
    EXPECT_EQ(picture.Pixel(5, 5), kHalfBluePremultiplied);
    EXPECT_EQ(picture.Pixel(35, 35), kHalfBluePremultiplied);
}

TEST_F(LayeredRenderTest, WhereChildrenOverlapTheOneLowerInTheZOrderEndsOnTop) {
    HWND first = AddChild("STATIC", {10, 10, 40, 40}, kPictureBoxControl);
    HWND second = AddChild("STATIC", {20, 20, 50, 50}, kPictureBoxControl);
    SetPointerProperty(first, Property::BackImage, Keep(SolidImage(30, 30, kOpaqueRed)));
    SetPointerProperty(second, Property::BackImage, Keep(SolidImage(30, 30, kOpaqueBlue)));
    // Raising first makes it the first child, and the overlap then shows second's blue. Children
    // are drawn from the top of the z-order down, so the lowest is painted last.
    SetWindowPos(first, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ASSERT_EQ(GetWindow(window_, GW_CHILD), first);
    EXPECT_EQ(Composed().Picture().Pixel(30, 30), kOpaqueBlue);
    // Raising second reverses the order, and the overlap turns red.
    SetWindowPos(second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(Composed().Picture().Pixel(30, 30), kOpaqueRed);
}

// Each message goes to the adopted button, which moves its DrawState and recomposes. The table
// checks both the property and the pixel at (30, 20) inside the button.
TEST_F(LayeredRenderTest, AnAdoptedButtonShowsTheImageOfItsStateAfterEachMessage) {
    HWND button = AddChild("BUTTON", {10, 10, 50, 30}, kButtonControl);
    SetPointerProperty(button, Property::NormalImage, Keep(SolidImage(40, 20, kOpaqueRed)));
    SetPointerProperty(button, Property::OverlImage, Keep(SolidImage(40, 20, kOpaqueGreen)));
    SetPointerProperty(button, Property::DisableImage, Keep(SolidImage(40, 20, kHalfBlue)));
    layered_.AdoptChildren();
    EXPECT_EQ(Composed().Picture().Pixel(30, 20), kOpaqueRed);

    struct Step {
        UINT message;
        WPARAM wParam;
        DrawStateValue state;
        std::uint32_t pixel;
    } steps[] = {
        {WM_MOUSEMOVE, 0, kHover, kOpaqueGreen},
        {WM_LBUTTONDOWN, MK_LBUTTON, kPressed, kOpaqueRed},  // no pressed image: the normal one
        {WM_MOUSEMOVE, MK_LBUTTON, kPressed, kOpaqueRed},    // moving while pressed keeps it
        {WM_LBUTTONUP, 0, kHover, kOpaqueGreen},
        {WM_MOUSELEAVE, 0, kNormal, kOpaqueRed},
        {WM_LBUTTONUP, 0, kNormal, kOpaqueRed},  // a release without a press
        {WM_ENABLE, FALSE, kDisabled, kHalfBluePremultiplied},
        {WM_ENABLE, TRUE, kNormal, kOpaqueRed},
    };
    for (const Step& step : steps) {
        // Puts the pointer at (5, 5) inside the button for every step; WM_ENABLE ignores the
        // lParam.
        SendMessageW(button, step.message, step.wParam, MAKELPARAM(5, 5));
        EXPECT_EQ(GetProperty(button, Property::DrawState), step.state) << std::hex << step.message;
        EXPECT_EQ(Composed().Picture().Pixel(30, 20), step.pixel) << std::hex << step.message;
    }
    // Drops any mouse capture the steps left, so none outlives the test.
    ReleaseCapture();
}

TEST_F(LayeredRenderTest, ATextBoxGetsItsFillBorderAndNoTextWhenEmpty) {
    HWND box = AddChild("EDIT", {10, 10, 110, 40}, kTextBoxControl);
    // Green 0x0000FF00 at alpha 127 premultiplies to 0xFF * 127 / 255 = 0x7F, hence 0x7F007F00 in
    // the middle.
    SetProperty(box, Property::BackColor, 0x0000FF00);
    SetProperty(box, Property::BackAlpha, 127);
    // 0x000000FF is red in GDI order, so the opaque border reads back as kOpaqueRed on the box's
    // first column and row.
    SetProperty(box, Property::OrderColor, 0x000000FF);
    SetProperty(box, Property::OrderAlpha, 255);
    LayeredSurface surface = Composed();
    EXPECT_EQ(surface.Picture().Pixel(60, 25), 0x7F007F00u) << "green at alpha 127, premultiplied";
    EXPECT_EQ(surface.Picture().Pixel(10, 25), kOpaqueRed) << "the border's left edge";
    EXPECT_EQ(surface.Picture().Pixel(60, 10), kOpaqueRed) << "the border's top edge";
    EXPECT_EQ(surface.Picture().Pixel(5, 25), 0u);

    // -1 turns off both the fill and the border, leaving the box's pixels transparent.
    SetProperty(box, Property::BackColor, -1);
    SetProperty(box, Property::OrderColor, -1);
    surface = Composed();
    EXPECT_EQ(surface.Picture().Pixel(60, 25), 0u);
    EXPECT_EQ(surface.Picture().Pixel(10, 25), 0u);
}

// Pixels in the rectangle that are not transparent.
int InkIn(const win::DibSection& picture, RECT area, RECT* bounds = nullptr) {
    int ink = 0;
    // Starts inverted, with right and bottom at the area's left and top, so the first inked pixel
    // sets every edge. With no ink, the caller gets the inverted rectangle back.
    RECT found{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (picture.Pixel(x, y) != 0) {
                ++ink;
                // Right and bottom are one past the last inked pixel, as in a RECT.
                found = {std::min<LONG>(found.left, x), std::min<LONG>(found.top, y),
                         std::max<LONG>(found.right, x + 1), std::max<LONG>(found.bottom, y + 1)};
            }
    if (bounds) *bounds = found;
    return ink;
}

TEST_F(LayeredRenderTest, TextIsDrawnOnOneLineFromTheLeftInsetAndCentredVertically) {
    win::Font font(CreateFontW(-14, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
    const RECT boxRect{10, 10, 110, 40};
    HWND box = AddChild("EDIT", boxRect, kTextBoxControl, "abc");
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    SetProperty(box, Property::BackColor, -1);
    SetProperty(box, Property::OrderColor, -1);
    // 0x00FF0000 is blue in GDI order. Below, the red byte of every inked pixel must stay zero,
    // which premultiplying cannot change.
    SetProperty(box, Property::TextColor, 0x00FF0000);  // blue

    RECT ink{};
    ASSERT_GT(InkIn(Composed().Picture(), {0, 0, kWidth, kHeight}, &ink), 0);
    // The text starts between 2 and 5 pixels right of the box's left edge.
    EXPECT_GE(ink.left, boxRect.left + 2);
    EXPECT_LT(ink.left, boxRect.left + 6);
    // The line's middle lies near the box's middle (25), not at its top.
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 25.0, 4.0);
    const LayeredSurface surface = Composed();
    const win::DibSection& picture = surface.Picture();
    bool blueOnly = true;
    for (int y = ink.top; y < ink.bottom; ++y)
        for (int x = ink.left; x < ink.right; ++x) {
            const std::uint32_t p = picture.Pixel(x, y);
            if (p && ((p >> 16) & 0xFF) != 0) blueOnly = false;
        }
    EXPECT_TRUE(blueOnly);

    // A long text is not wrapped onto a second line, and is cut at the box.
    SetWindowTextW(box, L"a long line of text that runs well past the right edge of the box");
    RECT longInk{};
    ASSERT_GT(InkIn(Composed().Picture(), {0, 0, kWidth, kHeight}, &longInk), 0);
    // The line height stays within 4 pixels of one line, so no second line was added, and the ink
    // stops at least 2 pixels short of the box's right edge.
    EXPECT_LE(longInk.bottom - longInk.top, ink.bottom - ink.top + 4);
    EXPECT_LE(longInk.right, boxRect.right - 2);

    // Without a font of its own (the system font) nothing is written.
    SendMessageW(box, WM_SETFONT, 0, FALSE);
    EXPECT_EQ(InkIn(Composed().Picture(), {0, 0, kWidth, kHeight}), 0);
}

TEST_F(LayeredRenderTest, AnImageLargerThanTheChildIsCroppedOneToOneWithoutBorderOrText) {
    // 200 x 50, red in its top-left 100 x 30 and green elsewhere, at 192 dpi:
    // drawing it "at a point" would halve it.
    win::gdiplus::Image image = MakeImage(200, 50, [](int x, int y) -> std::uint32_t {
        return x < 100 && y < 30 ? kOpaqueRed : kOpaqueGreen;
    });
    win::gdiplus::GdipBitmapSetResolution(reinterpret_cast<Gdiplus::GpBitmap*>(image.Get()), 192.0f,
                                          192.0f);
    HWND box = AddChild("EDIT", {10, 10, 110, 40}, kTextBoxControl, "abc");
    SetPointerProperty(box, Property::BackImage, Keep(std::move(image)));
    SetProperty(box, Property::BackColor, -1);
    SetProperty(box, Property::OrderColor, 0x00000000);
    SetProperty(box, Property::OrderAlpha, 255);
    const LayeredSurface surface = Composed();
    const win::DibSection& picture = surface.Picture();
    // The box's four corners read red, so the opaque black border was not drawn over them.
    for (POINT p : {POINT{10, 10}, POINT{109, 10}, POINT{10, 39}, POINT{109, 39}, POINT{60, 25}})
        EXPECT_EQ(picture.Pixel(p.x, p.y), kOpaqueRed) << p.x << "," << p.y;
    // 100 x 30 = 3000 inked pixels, exactly the box's area, so nothing else landed inside it. The
    // pixels right of and below the box stay zero, so the crop did not spill.
    EXPECT_EQ(InkIn(picture, {10, 10, 110, 40}), 100 * 30) << "all red, no border, no text";
    EXPECT_EQ(picture.Pixel(111, 20), 0u);
    EXPECT_EQ(picture.Pixel(60, 41), 0u);
}

TEST_F(LayeredRenderTest, FitAndCentreShrinksKeepingTheAspectRatio) {
    HWND box = AddChild("STATIC", {10, 10, 110, 40}, kPictureBoxControl);
    SetPointerProperty(box, Property::BackImage, Keep(SolidImage(200, 50, kOpaqueRed)));
    // 200 x 50 fitted into 100 x 30 is 100 x 25. It is placed at 10 + (30 - 25) / 2 = 12.5,
    // truncated to 12, and covers rows 12 to 36.
    SetProperty(box, Property::BackType, kFitAndCentre);
    // Drawn 100 x 25 at (10, 12).
    const LayeredSurface surface = Composed();
    const win::DibSection& picture = surface.Picture();
    // Rows 10 and 38 lie above and below the fitted image; row 24 lies inside it.
    EXPECT_EQ(picture.Pixel(60, 10), 0u);
    EXPECT_EQ(picture.Pixel(60, 24), kOpaqueRed);
    EXPECT_EQ(picture.Pixel(60, 38), 0u);

    // Stretched, the image covers rows 10 to 39, so the same column reads red near both edges.
    SetProperty(box, Property::BackType, kStretch);
    const LayeredSurface stretched = Composed();
    EXPECT_EQ(stretched.Picture().Pixel(60, 11), kOpaqueRed);
    EXPECT_EQ(stretched.Picture().Pixel(60, 38), kOpaqueRed);
}

// A text holding a character outside GBK comes back whole, so it is not converted through that
// code page. An empty text and a destroyed window both read as an empty string.
TEST(ReadWindowText, ReadsTheWholeTextOrNothing) {
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(ReadWindowText(edit), "");
    SetWindowTextW(edit, L"你好 abc \U0001F600");  // the last outside GBK
    EXPECT_EQ(ReadWindowText(edit), "你好 abc 😀");
    DestroyWindow(edit);
    EXPECT_EQ(ReadWindowText(edit), "");
}

}  // namespace
}  // namespace skin::testing
