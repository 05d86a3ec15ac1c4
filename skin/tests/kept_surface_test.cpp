// A layered window keeps its surface between recompositions and repaints only
// the rectangle of a child whose look changed: what it keeps must always be
// the picture a composition from nothing gives.
#include "skin/kept_surface.h"

#include <gtest/gtest.h>

#include "skin/layered_render.h"
#include "skin/tests/layered_test_images.h"
#include "skin/tests/layered_window_fixture.h"

namespace skin::testing {
namespace {

constexpr std::uint32_t kMarker = 0xFF123456;

// Pixels at which two surfaces differ, -1 when their sizes do.
int DifferingPixels(const LayeredSurface& one, const LayeredSurface& other, POINT skip = {-1, -1}) {
    const PixelRows a = one.Pixels(), b = other.Pixels();
    if (!a.pixels || !b.pixels || a.width != b.width || a.height != b.height) return -1;
    GdiFlush();
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (x != skip.x || y != skip.y)
                differing += a.pixels[y * a.stride + x] != b.pixels[y * b.stride + x];
    return differing;
}

std::uint32_t PixelAt(const LayeredSurface& surface, int x, int y) {
    return surface.Picture().Pixel(x, y);
}

class KeptSurfaceTest : public LayeredWindowTest {
  protected:
    void SetUp() override {
        LayeredWindowTest::SetUp();
        // Translucent, and different in every column and row, so that a
        // background put back a pixel off shows.
        layered_.SetBackImage(Keep(MakeImage(kWidth, kHeight, [](int x, int y) {
            return static_cast<std::uint32_t>(0x40 + 2 * y) << 24 |
                   static_cast<std::uint32_t>(2 * x) << 16 | static_cast<std::uint32_t>(y) << 8 |
                   0x80u;
        })));
        // A button overlapping a text box with fill, border and text, and a
        // stretched picture box below them.
        button_ = AddChild("BUTTON", {10, 5, 50, 25}, kButtonControl);
        SetPointerProperty(button_, Property::NormalImage, Keep(SolidImage(40, 20, kOpaqueRed)));
        SetPointerProperty(button_, Property::OverlImage, Keep(SolidImage(40, 20, kOpaqueGreen)));
        SetPointerProperty(button_, Property::DownImage, Keep(SolidImage(40, 20, kOpaqueBlue)));
        edit_ = AddChild("EDIT", {30, 15, 110, 35}, kTextBoxControl, "Wq");
        SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
        SetProperty(edit_, Property::BackColor, 0x00FFFFFF);
        SetProperty(edit_, Property::BackAlpha, 160);
        SetProperty(edit_, Property::OrderColor, 0x00808080);
        SetProperty(edit_, Property::OrderAlpha, 255);
        // A button just right of the text box, on the column of its border.
        nextButton_ = AddChild("BUTTON", {110, 15, 120, 35}, kButtonControl);
        SetPointerProperty(nextButton_, Property::NormalImage,
                           Keep(SolidImage(10, 20, 0x40FF0000)));
        SetPointerProperty(nextButton_, Property::OverlImage, Keep(SolidImage(10, 20, 0x4000FF00)));
        picture_ = AddChild("STATIC", {5, 40, 25, 50}, kPictureBoxControl);
        SetProperty(picture_, Property::BackType, kStretch);
        SetPointerProperty(
            picture_, Property::BackImage,
            Keep(MakeImage(7, 3, [](int x, int) { return 0x80000000u | (x * 36u); })));
        layered_.AdoptChildren();
    }

    const LayeredSurface& Kept() const {
        static const LayeredSurface none;
        const KeptSurface* kept = FindKeptSurface(window_);
        return kept ? kept->Surface() : none;
    }

    win::Font font_{
        CreateFontW(-14, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma")};
    HWND button_ = nullptr;
    HWND edit_ = nullptr;
    HWND nextButton_ = nullptr;
    HWND picture_ = nullptr;
};

TEST_F(KeptSurfaceTest, EachLookChangeRepaintsOnlyItsChildsRectangleAsAWholeCompositionWould) {
    const auto widenThePicture = [this] {
        const RECT before = ChildArea(window_, picture_);
        SetWindowPos(picture_, nullptr, 0, 0, 60, 10, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
        const RECT after = ChildArea(window_, picture_);
        RECT changed{};
        UnionRect(&changed, &before, &after);
        PngWindow::RecomposeArea(window_, changed);
    };
    struct Case {
        const char* change;
        std::function<void()> make;
        POINT probe;  // a pixel the change turns to `shows`, 0 for none
        std::uint32_t shows;
    } cases[] = {
        {"hover", [this] { SendMessageW(button_, WM_MOUSEMOVE, 0, 0); }, {12, 7}, kOpaqueGreen},
        {"press", [this] { SendMessageW(button_, WM_LBUTTONDOWN, 0, 0); }, {12, 7}, kOpaqueBlue},
        {"leave", [this] { SendMessageW(button_, WM_MOUSELEAVE, 0, 0); }, {12, 7}, kOpaqueRed},
        {"hover beside the text box's border",
         [this] { SendMessageW(nextButton_, WM_MOUSEMOVE, 0, 0); },
         {0, 0},
         0},
        {"typing",
         [this] { SendMessageW(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("")); },
         {0, 0},
         0},
        {"typing again", [this] { SendMessageW(edit_, WM_CHAR, 'M', 0); }, {0, 0}, 0},
        {"a wider bar", widenThePicture, {0, 0}, 0},
    };
    ASSERT_EQ(DifferingPixels(Kept(), Composed()), 0) << "after adoption";
    for (const Case& c : cases) {
        // A pixel outside the change: kept as it is, unless the whole
        // window were repainted.
        const POINT marker{kWidth - 1, kHeight - 1};
        Kept().Pixels().pixels[marker.y * Kept().Pixels().stride + marker.x] = kMarker;
        c.make();
        const LayeredSurface composed = Composed();
        EXPECT_EQ(DifferingPixels(Kept(), composed, marker), 0) << c.change;
        EXPECT_EQ(PixelAt(Kept(), marker.x, marker.y), kMarker) << c.change;
        if (c.probe.x) {
            EXPECT_EQ(PixelAt(composed, c.probe.x, c.probe.y), c.shows) << c.change;
        }
        Kept().Pixels().pixels[marker.y * Kept().Pixels().stride + marker.x] =
            PixelAt(composed, marker.x, marker.y);
    }
    // The bar now covers the probe with its own pixels, not the background's.
    EXPECT_NE(PixelAt(Kept(), 50, 45) >> 24, 0x40u + 2 * 45);
}

TEST_F(KeptSurfaceTest, AResizedWindowGetsASurfaceOfItsNewSizeAtItsNextChange) {
    const SIZE sizes[] = {{kWidth + 37, kHeight + 11}, {kWidth - 50, kHeight - 20}};
    for (const SIZE size : sizes) {
        layered_.Move(std::nullopt, std::nullopt, size.cx, size.cy, true);
        SendMessageW(button_, WM_MOUSEMOVE, 0, 0);
        const LayeredSurface& kept = Kept();
        ASSERT_TRUE(kept) << size.cx;
        EXPECT_EQ(kept.Picture().Width(), size.cx);
        EXPECT_EQ(kept.Picture().Height(), size.cy);
        EXPECT_EQ(DifferingPixels(kept, Composed()), 0) << size.cx;
        SendMessageW(button_, WM_MOUSELEAVE, 0, 0);
        EXPECT_EQ(DifferingPixels(Kept(), Composed()), 0) << size.cx;
    }
}

TEST_F(KeptSurfaceTest, ANewBackgroundReplacesTheOneKeptPremultiplied) {
    ASSERT_EQ(layered_.SetBackImage(Keep(SolidImage(kWidth, kHeight, 0x80FF0000))), 1);
    EXPECT_EQ(PixelAt(Kept(), 115, 55), 0x80800000u);
    SendMessageW(button_, WM_MOUSEMOVE, 0, 0);
    // Beside the button's image, where its rectangle was put back from the
    // background.
    EXPECT_EQ(PixelAt(Kept(), 50, 5), 0x80800000u);
    EXPECT_EQ(DifferingPixels(Kept(), Composed()), 0);
}

}  // namespace
}  // namespace skin::testing
