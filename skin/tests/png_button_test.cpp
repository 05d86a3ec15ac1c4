/*
 * Tests PngButton with real window messages. The fixture makes a skinned button on the shared test
 * parent with four solid-colour state images. Each test drives the button through sent messages,
 * focus changes or the real cursor, then checks the DrawState property and the colour of the pixel
 * the window shows, compared with Near. The parent's log counts the clicks and double clicks
 * passed up to it.
 */
#include "skin/png_button.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>

#include "skin/skin_library.h"
#include "skin/tests/window_fixture.h"

namespace {

using skin::Property;
using skin_test::Near;
using skin_test::ShownPixel;

// These are the COLORREF forms of the ARGB image colours in SetUp. RGB takes red first, while the
// images hold 0xAARRGGBB, so hover's 0xFFFFFF00 becomes RGB(255, 255, 0) and disabled's 0xFF202020
// becomes RGB(32, 32, 32).
constexpr COLORREF kNormalColour = RGB(255, 0, 0);
constexpr COLORREF kHoverColour = RGB(255, 255, 0);
constexpr COLORREF kPressedColour = RGB(0, 0, 255);
constexpr COLORREF kDisabledColour = RGB(32, 32, 32);

class ButtonTest : public skin_test::TestParentFixture {
  protected:
    void SetUp() override {
        TestParentFixture::SetUp();
        // The images live in fixture members so their handles stay valid for as long as the button
        // uses them.
        normal_ = skin_test::SolidImage(40, 20, 0xFFFF0000);
        hover_ = skin_test::SolidImage(40, 20, 0xFFFFFF00);
        pressed_ = skin_test::SolidImage(40, 20, 0xFF0000FF);
        disabled_ = skin_test::SolidImage(40, 20, 0xFF202020);
    }
    // A skinned button at (20, 20) with the four images, painted once.
    HWND MakeButton(skin::PngButton& button, bool allImages = true) {
        HWND window = button.Create(parent_, 20, 20, 40, 20, "OK");
        // With allImages false, only the normal image is given, which the fallback test relies on.
        if (allImages)
            button.SetImages(normal_.Get(), hover_.Get(), pressed_.Get(), disabled_.Get());
        else
            button.SetImages(normal_.Get());
        // Pumping lets the first paint happen, so pixel reads start from the normal face.
        skin_test::Pump();
        return window;
    }
    void PutCursorOver(HWND window) {
        RECT rect;
        GetWindowRect(window, &rect);
        // Aims at the centre in screen coordinates. For a window rect of (300, 200, 340, 220),
        // this gives (320, 210).
        SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    win::gdiplus::Image normal_, hover_, pressed_, disabled_;
};

TEST_F(ButtonTest, AttachingMakesAnyButtonOwnerDrawn) {
    // Covers push, default push, group box, auto radio, check box and an already owner-drawn
    // button. Each one must be BS_OWNERDRAW after Attach.
    const DWORD types[] = {BS_PUSHBUTTON,      BS_DEFPUSHBUTTON, BS_GROUPBOX,
                           BS_AUTORADIOBUTTON, BS_CHECKBOX,      BS_OWNERDRAW};
    for (DWORD type : types) {
        HWND window = CreateWindowExW(0, L"Button", L"x", WS_CHILD | WS_VISIBLE | type, 0, 0, 30,
                                      20, parent_, nullptr, nullptr, nullptr);
        skin::PngButton button;
        button.Attach(window);
        // BS_TYPEMASK keeps only the button-type bits of the style, so the other style bits do not
        // affect the comparison.
        EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW)
            << "type " << type;
        EXPECT_EQ(skin::GetProperty(window, Property::Type), skin::kButtonControl);
        DestroyWindow(window);
    }
}

// Real messages in the order a user makes them, each read back from the
// window's property and from the pixels it shows.
TEST_F(ButtonTest, ShowsTheImageOfEachStateAsMessagesArrive) {
    skin::PngButton button;
    HWND window = MakeButton(button);
    PutCursorOver(window);
    // ASSERT stops the test here, so the steps never run from a wrong starting face.
    ASSERT_TRUE(Near(ShownPixel(window, 20, 10), kNormalColour));
    const LPARAM inside = MAKELPARAM(20, 10);
    // Each step acts, then names the DrawState it expects and the colour at client pixel (20, 10),
    // the face's centre. The order matters because each state follows from the one before. For
    // example, release yields hover only because the mouse moved over the button first.
    struct Step {
        const char* what;
        std::function<void()> act;
        skin::DrawStateValue state;
        COLORREF shown;
    } steps[] = {
        {"mouse over", [&] { SendMessageW(window, WM_MOUSEMOVE, 0, inside); }, skin::kHover,
         kHoverColour},
        {"press", [&] { SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, inside); }, skin::kPressed,
         kPressedColour},
        {"release", [&] { SendMessageW(window, WM_LBUTTONUP, 0, inside); }, skin::kHover,
         kHoverColour},
        {"mouse leaves", [&] { SendMessageW(window, WM_MOUSELEAVE, 0, 0); }, skin::kNormal,
         kNormalColour},
        {"disabled", [&] { EnableWindow(window, FALSE); }, skin::kDisabled, kDisabledColour},
        {"enabled", [&] { EnableWindow(window, TRUE); }, skin::kNormal, kNormalColour},
        {"pushed state", [&] { SendMessageW(window, BM_SETSTATE, 1, 0); }, skin::kPressed,
         kPressedColour},
        {"focus while pressed", [&] { SetFocus(window); }, skin::kHover, kHoverColour},
        {"pushed again", [&] { SendMessageW(window, BM_SETSTATE, 1, 0); }, skin::kPressed,
         kPressedColour},
        {"unpushed with focus", [&] { SendMessageW(window, BM_SETSTATE, 0, 0); }, skin::kHover,
         kHoverColour},
        {"focus lost", [&] { SetFocus(parent_); }, skin::kNormal, kNormalColour},
        {"unpushed without focus", [&] { SendMessageW(window, BM_SETSTATE, 0, 0); }, skin::kNormal,
         kNormalColour},
    };
    // EXPECT rather than ASSERT lets every step report, and the hex output shows the COLORREF that
    // was actually read.
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(skin::GetProperty(window, Property::DrawState), step.state) << step.what;
        EXPECT_TRUE(Near(ShownPixel(window, 20, 10), step.shown))
            << step.what << ": " << std::hex << ShownPixel(window, 20, 10);
    }
    // Of all the steps, only the press followed by the release inside the button counts as a
    // click. The BM_SETSTATE steps change the look but add no click.
    EXPECT_EQ(skin_test::LastParentLog().clicks, 1);
    // The focus went to the parent in the "focus lost" step, so the property reads 0 at the end.
    EXPECT_EQ(skin::GetProperty(window, Property::IsFoucs), 0);
}

// The face alone cannot tell which button the keyboard is on; the focus ring
// runs along the face's edges while the button holds the focus.
TEST_F(ButtonTest, AFocusedButtonShowsAFocusRingUntilTheFocusGoes) {
    skin::PngButton button;
    HWND window = MakeButton(button);
    // Counts pixels on row 3, x from 3 to 36 (34 pixels), that differ from the normal colour. The
    // ring changes these pixels while the face centre stays red.
    auto ringPixelsShown = [&] {
        int shown = 0;
        for (int x = 3; x < 37; ++x)
            if (!Near(ShownPixel(window, x, 3), kNormalColour)) ++shown;
        return shown;
    };
    ASSERT_EQ(ringPixelsShown(), 0);
    SetFocus(window);
    // At least 10 of the 34 pixels must differ, so a ring drawn with gaps still counts.
    EXPECT_GE(ringPixelsShown(), 10);
    EXPECT_TRUE(Near(ShownPixel(window, 20, 10), kNormalColour)) << "the face itself stays";
    SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));
    EXPECT_GE(ringPixelsShown(), 10) << "hovered and focused";
    // Focus leaves first and the mouse leaves after, so the last repaint happens with neither
    // hover nor focus.
    SetFocus(parent_);
    SendMessageW(window, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(ringPixelsShown(), 0);
}

TEST_F(ButtonTest, StatesWithoutTheirImageShowTheNormalOne) {
    skin::PngButton button;
    HWND window = MakeButton(button, false);
    SendMessageW(window, BM_SETSTATE, 1, 0);
    EXPECT_TRUE(Near(ShownPixel(window, 20, 10), kNormalColour));
    // std::nullopt leaves a slot unchanged, while a given pointer replaces it; here only the
    // pressed image is set.
    button.SetImages(std::nullopt, std::nullopt, pressed_.Get(), std::nullopt);
    SendMessageW(window, BM_SETSTATE, 1, 0);
    EXPECT_TRUE(Near(ShownPixel(window, 20, 10), kPressedColour));
    EXPECT_EQ(skin::GetPointerProperty<Gdiplus::GpImage>(window, Property::NormalImage),
              normal_.Get())
        << "what is not given stays";
    button.SetImages(std::nullopt, std::nullopt, nullptr, std::nullopt);  // given, null: cleared
    SendMessageW(window, BM_SETSTATE, 1, 0);
    EXPECT_TRUE(Near(ShownPixel(window, 20, 10), kNormalColour));
}

TEST_F(ButtonTest, ACustomDrawNoticeToTheParentRedrawsTheFace) {
    skin::PngButton button;
    HWND window = MakeButton(button);
    // Only the property changes here, without a repaint, so the face still shows the normal image
    // until something draws.
    skin::SetProperty(window, Property::DrawState, skin::kPressed);  // not drawn yet
    ASSERT_TRUE(Near(ShownPixel(window, 20, 10), kNormalColour));
    // The NMHDR fields are hwndFrom, idFrom and code. This notice claims to come from the button
    // with NM_CUSTOMDRAW, and the parent answers it by redrawing the button from its current
    // state.
    NMHDR notice{window, 0, static_cast<UINT>(NM_CUSTOMDRAW)};
    SendMessageW(parent_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
    EXPECT_TRUE(Near(ShownPixel(window, 20, 10), kPressedColour));
}

TEST_F(ButtonTest, AQuickSecondClickIsAClickToo) {
    skin::PngButton button;
    HWND window = MakeButton(button);
    const LPARAM inside = MAKELPARAM(20, 10);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    SendMessageW(window, WM_LBUTTONUP, 0, inside);
    // When clicks come quickly, the system sends a double-click message in place of the second
    // button-down. The button must treat it as a press, so the next button-up makes a second click
    // and no double click reaches the parent.
    SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, inside);
    EXPECT_EQ(skin::GetProperty(window, Property::DrawState), skin::kPressed);
    SendMessageW(window, WM_LBUTTONUP, 0, inside);
    EXPECT_EQ(skin_test::LastParentLog().clicks, 2);
    EXPECT_EQ(skin_test::LastParentLog().doubleClicks, 0);
}

// The leave notice comes only when the tracking request was made with the
// structure's real size.
TEST_F(ButtonTest, MovingThePointerAwayEndsTheHover) {
    skin::PngButton button;
    HWND window = MakeButton(button);
    PutCursorOver(window);
    SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));
    ASSERT_EQ(skin::GetProperty(window, Property::DrawState), skin::kHover);
    // Moves the real cursor away without sending WM_MOUSELEAVE, so only the system's own tracking
    // can end the hover.
    SetCursorPos(5, 5);
    // The system notices the pointer's move on a timer of its own.
    for (int i = 0; i < 100 && skin::GetProperty(window, Property::DrawState) != skin::kNormal;
         ++i) {
        // Waits up to 100 times 20 ms, about two seconds, pumping each time so the leave notice
        // gets delivered. The loop ends as soon as the state is normal.
        Sleep(20);
        skin_test::Pump();
    }
    EXPECT_EQ(skin::GetProperty(window, Property::DrawState), skin::kNormal);
    EXPECT_TRUE(Near(ShownPixel(window, 20, 10), kNormalColour));
}

TEST_F(ButtonTest, ImagesFromBytesThatDoNotDecodeFallBackToNormal) {
    skin::PngButton button;
    HWND window = MakeButton(button);
    const std::uint8_t broken[] = {1, 0, 0, 0, 3, 0, 0, 0, 'b', 'a', 'd'};
    // Only the second slot gets the bytes, which do not decode; the nullopt leaves the normal
    // image as it was.
    button.SetImagesFromBytes(std::nullopt, broken);
    // OverlImage stays 0 after the failed decode, so the hovered button draws the normal image.
    EXPECT_EQ(skin::GetProperty(window, Property::OverlImage), 0);
    PutCursorOver(window);
    SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));
    EXPECT_TRUE(Near(ShownPixel(window, 20, 10), kNormalColour));
}

}  // namespace
