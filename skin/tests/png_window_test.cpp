// The layered window's operations, its child procedures and its caret.
#include "skin/png_window.h"

#include <gtest/gtest.h>

#include "skin/caret_geometry.h"
#include "skin/png_button.h"
#include "skin/png_picture_box.h"
#include "skin/tests/layered_test_images.h"
#include "skin/tests/layered_window_fixture.h"
#include "skin/tests/test_images.h"
#include "win/testing/process_counts.h"

namespace skin::testing {
namespace {

// The caret line's pixel value in a rendered surface. Off the line, the checked pixels read 0.
constexpr std::uint32_t kCaretBlack = 0xFF000000;

using PngWindowTest = LayeredWindowTest;

// Reads the procedure currently on top of a window, to see which hook is installed before and
// after adoption.
WNDPROC ProcOf(HWND window) {
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
}

TEST_F(PngWindowTest, AttachLeavesOnlyTheLayeredStyleAndStartsOneBlinkTimer) {
    // Extra extended styles, so the test can see Attach replace them all.
    HWND other = NewTopLevel(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, 50, 50);
    PngWindow layered;
    // A null handle is refused with 0 and leaves no handle behind.
    EXPECT_EQ(layered.Attach(nullptr), 0);
    EXPECT_EQ(layered.GetHandle(), nullptr);
    ASSERT_EQ(layered.Attach(other), 1);
    // Attaching drops both creation styles and keeps only WS_EX_LAYERED.
    EXPECT_EQ(GetWindowLongPtrW(other, GWL_EXSTYLE), WS_EX_LAYERED);
    EXPECT_EQ(GetProperty(other, Property::Time), 64);
    EXPECT_EQ(layered.GetHandle(), other);
    EXPECT_TRUE(layered.IsValid());
    EXPECT_EQ(layered.SendMessage(WM_GETTEXTLENGTH, 0, 0), 0);
    // A second Attach on the same window still succeeds and leaves the Time property at the same
    // 64.
    ASSERT_EQ(layered.Attach(other), 1);
    EXPECT_EQ(GetProperty(other, Property::Time), 64);
    DestroyWindow(other);
    // Once the window is destroyed, IsValid reports it gone, but the object still returns the
    // stale handle.
    EXPECT_FALSE(layered.IsValid());
    EXPECT_EQ(layered.GetHandle(), other);
}

TEST_F(PngWindowTest, ABackgroundNeedsAWindowAndAnImage) {
    PngWindow unattached;
    Gdiplus::GpImage* red = Keep(SolidImage(4, 4, kOpaqueRed));
    // Without an attached window there is nowhere to store the image, so the call fails with 0.
    EXPECT_EQ(unattached.SetBackImage(red), 0);
    EXPECT_EQ(layered_.SetBackImage(nullptr), 0);
    EXPECT_EQ(GetProperty(window_, Property::BackImage), 0);
    ASSERT_EQ(layered_.SetBackImage(red), 1);
    EXPECT_EQ(GetPointerProperty<Gdiplus::GpImage>(window_, Property::BackImage), red);
    // Once an image is set, a later null image is refused and the stored pointer stays.
    EXPECT_EQ(layered_.SetBackImage(nullptr), 0);
    EXPECT_EQ(GetPointerProperty<Gdiplus::GpImage>(window_, Property::BackImage), red);
}

TEST_F(PngWindowTest, ABackgroundFromImageBytesOrNothingForBytesThatAreNoImage) {
    const std::vector<std::uint8_t> png =
        skin_test::MakePngImageBytes(8, 8, [](int, int) { return kOpaqueGreen; });
    ASSERT_GT(png.size(), 8u);
    // A successful decode both stores the image and recomposes the window, so the composed picture
    // shows green.
    ASSERT_EQ(layered_.SetBackImageFromBytes(png), 1);
    EXPECT_EQ(Composed().Picture().Pixel(60, 30), kOpaqueGreen);
    Gdiplus::GpImage* decoded = GetPointerProperty<Gdiplus::GpImage>(window_, Property::BackImage);

    std::vector<std::uint8_t> garbage = {1, 0, 0, 0, 4, 0, 0, 0, 'n', 'o', 'p', 'e'};
    // Bytes that are no image fail with 0 and leave both the stored image and the composed picture
    // as they were.
    EXPECT_EQ(layered_.SetBackImageFromBytes(garbage), 0);
    EXPECT_EQ(GetPointerProperty<Gdiplus::GpImage>(window_, Property::BackImage), decoded);
    EXPECT_EQ(Composed().Picture().Pixel(60, 30), kOpaqueGreen);
}

TEST_F(PngWindowTest, AdoptingTwiceKeepsTheFirstAdoptionAndLaterChildrenWaitForTheNext) {
    // One child of each type adoption knows, each tagged by its type property. Their own
    // procedures are recorded to check what adoption saves.
    HWND button = AddChild("BUTTON", {0, 0, 20, 20}, kButtonControl);
    HWND edit = AddChild("EDIT", {0, 30, 60, 50}, kTextBoxControl);
    HWND picture = AddChild("STATIC", {30, 0, 50, 20}, kPictureBoxControl);
    const WNDPROC buttonOwn = ProcOf(button), editOwn = ProcOf(edit), pictureOwn = ProcOf(picture);
    // Adoption subclasses each child according to its type and saves the procedure it replaced
    // under ChildWndProc.
    layered_.AdoptChildren();
    EXPECT_EQ(ProcOf(button), &PngWindow::LayeredButtonProc);
    EXPECT_EQ(ProcOf(edit), &PngWindow::LayeredEditProc);
    EXPECT_EQ(ProcOf(picture), &PngWindow::LayeredPictureProc);
    EXPECT_EQ(GetPointerProperty<void>(picture, Property::ChildWndProc),
              reinterpret_cast<void*>(pictureOwn));
    EXPECT_EQ(GetPointerProperty<void>(button, Property::ChildWndProc),
              reinterpret_cast<void*>(buttonOwn));
    EXPECT_EQ(GetPointerProperty<void>(edit, Property::ChildWndProc),
              reinterpret_cast<void*>(editOwn));

    // A child added after adoption keeps its own procedure until AdoptChildren runs again.
    HWND late = AddChild("BUTTON", {60, 0, 80, 20}, kButtonControl);
    const WNDPROC lateOwn = ProcOf(late);
    EXPECT_EQ(ProcOf(late), lateOwn);
    // The second pass must skip children already adopted. Adopting the first button again would
    // save LayeredButtonProc as its previous procedure.
    layered_.AdoptChildren();
    EXPECT_EQ(ProcOf(late), &PngWindow::LayeredButtonProc);
    EXPECT_EQ(GetPointerProperty<void>(button, Property::ChildWndProc),
              reinterpret_cast<void*>(buttonOwn))
        << "not adopted a second time over itself";
}

TEST_F(PngWindowTest, AChildWhosePreviousProcedureIsGoneFallsBackToTheDefault) {
    HWND edit = AddChild("EDIT", {0, 0, 60, 20}, kTextBoxControl);
    layered_.AdoptChildren();
    // With the saved procedure removed, the layered edit procedure must fall back to default
    // handling, so the text still sets and reads back.
    RemoveProperty(edit, Property::ChildWndProc);
    EXPECT_TRUE(SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("kept")));
    char text[16] = {};
    SendMessageW(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "kept");
}

TEST_F(PngWindowTest, AdoptingAnImageButtonUndoesItsOwnSubclassing) {
    HWND child = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD, 0, 0, 40, 20, window_, nullptr,
                                 nullptr, nullptr);
    const WNDPROC buttonOwn = ProcOf(child);
    PngButton button;
    button.Attach(child, Keep(SolidImage(40, 20, kOpaqueRed)));
    ASSERT_EQ(ProcOf(child), &PngButton::WindowProc);
    // Adoption takes PngButton's hook off. The WndProc property is cleared, ChildWndProc holds the
    // button's original procedure, and the button's image still shows at the child's centre (20,
    // 10).
    layered_.AdoptChildren();
    EXPECT_EQ(ProcOf(child), &PngWindow::LayeredButtonProc);
    EXPECT_EQ(GetProperty(child, Property::WndProc), 0);
    EXPECT_EQ(GetPointerProperty<void>(child, Property::ChildWndProc),
              reinterpret_cast<void*>(buttonOwn));
    EXPECT_EQ(Composed().Picture().Pixel(20, 10), kOpaqueRed);
}

// A procedure some other code hooks onto a child.
WNDPROC g_beforeSpy = nullptr;
int g_spySaw = 0;
// Counts one private message and forwards every message to the procedure it replaced, so the chain
// beneath keeps working.
LRESULT CALLBACK Spy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 7) ++g_spySaw;
    return CallWindowProcW(g_beforeSpy, hwnd, message, wParam, lParam);
}

TEST_F(PngWindowTest, AdoptingDoesNotCutOutAProcedureHookedAfterTheButtons) {
    HWND child = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD, 0, 0, 40, 20, window_, nullptr,
                                 nullptr, nullptr);
    PngButton button;
    button.Attach(child, Keep(SolidImage(40, 20, kOpaqueRed)));
    // The spy goes on after PngButton's hook. Restoring the procedure saved under that hook would
    // therefore also drop the spy.
    g_beforeSpy = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Spy)));
    layered_.AdoptChildren();
    EXPECT_EQ(ProcOf(child), &PngWindow::LayeredButtonProc);
    g_spySaw = 0;
    SendMessageW(child, WM_USER + 7, 0, 0);
    EXPECT_EQ(g_spySaw, 1) << "the later procedure still sees the messages";
    EXPECT_NE(GetProperty(child, Property::WndProc), 0) << "the button's hook stays under it";
    DestroyWindow(child);
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(PngWindowTest, ADestroyedChildLetsGoWithoutCuttingOutALaterProcedure) {
    HWND button = AddChild("BUTTON", {0, 0, 20, 20}, kButtonControl);
    layered_.AdoptChildren();
    // Here the spy sits above LayeredButtonProc, the reverse of the previous test. On destruction
    // the layered procedure must let go without putting a procedure back over the spy.
    g_beforeSpy = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Spy)));
    g_spySaw = 0;
    SendMessageW(button, WM_USER + 7, 0, 0);
    EXPECT_EQ(g_spySaw, 1);
    DestroyWindow(button);  // must neither crash nor loop
    EXPECT_FALSE(IsWindow(button));
}

TEST_F(PngWindowTest, MoveKeepsWhatIsNotGiven) {
    RECT before{};
    GetWindowRect(window_, &before);
    // The optional arguments are left, top, width and height. Any one that is missing keeps the
    // window's current value.
    layered_.Move(150, std::nullopt, std::nullopt, std::nullopt);
    RECT after{};
    GetWindowRect(window_, &after);
    EXPECT_EQ(after.left, 150);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right - after.left, kWidth);

    // With all four missing and the flag set, the rectangle stays as it was.
    layered_.Move(std::nullopt, std::nullopt, std::nullopt, std::nullopt, true);
    RECT still{};
    GetWindowRect(window_, &still);
    EXPECT_TRUE(EqualRect(&still, &after));

    layered_.Move(std::nullopt, std::nullopt, std::nullopt, 90);
    GetWindowRect(window_, &after);
    EXPECT_EQ(after.left, 150);
    EXPECT_EQ(after.right - after.left, kWidth);
    EXPECT_EQ(after.bottom - after.top, 90);
}

class CaretTest : public LayeredWindowTest {
  protected:
    void SetUp() override {
        LayeredWindowTest::SetUp();
        ShowWindow(window_, SW_SHOWNOACTIVATE);
        // The text box covers x 20 to 100 and y 40 to 57 in the layered window and starts empty.
        // It is adopted so the layered window draws its caret.
        edit_ = AddChild("EDIT", {20, 40, 100, 57}, kTextBoxControl, "");  // 17 high
        layered_.AdoptChildren();
    }
    // The caret line's column: 5 right of the text box's caret.
    int CaretX() const {
        POINT caret{};
        // GetCaretPos gives the caret in the focused edit's client coordinates. Adding the edit's
        // left edge of 20 moves it into the layered window's coordinates.
        GetCaretPos(&caret);
        return 20 + caret.x + 5;
    }
    HWND edit_ = nullptr;
};

TEST_F(CaretTest, FocusKeepsTheSurfaceAndEachTickTogglesTheLineDrawnIntoThePictureOnly) {
    SetFocus(edit_);
    ASSERT_EQ(GetFocus(), edit_);
    // Focusing an adopted edit records the window, the edit and a kept surface, with the blink
    // phase starting at 0.
    CaretFocusView focus = CurrentCaretFocus();
    EXPECT_EQ(focus.window, window_);
    EXPECT_EQ(focus.edit, edit_);
    ASSERT_NE(focus.surface, nullptr);
    EXPECT_EQ(focus.phase, 0);

    const int x = CaretX();
    PngWindow::CaretTimerProc(window_, WM_TIMER, PngWindow::kCaretTimerId, 0);
    EXPECT_EQ(CurrentCaretFocus().phase, 1);
    // With the caret, the column is black from y 42 to 53, inside the box's 40 to 57. It stays
    // clear at 41, at 55 and two pixels to the right.
    win::DibSection withCaret =
        PngWindow::RenderSurface(window_, *CurrentCaretFocus().surface, true);
    EXPECT_EQ(withCaret.Pixel(x, 41), 0u);
    for (int y = 42; y <= 53; ++y) EXPECT_EQ(withCaret.Pixel(x, y), kCaretBlack) << y;
    EXPECT_EQ(withCaret.Pixel(x, 55), 0u);
    EXPECT_EQ(withCaret.Pixel(x + 2, 48), 0u);
    win::DibSection without =
        PngWindow::RenderSurface(window_, *CurrentCaretFocus().surface, false);
    EXPECT_EQ(without.Pixel(x, 48), 0u) << "the kept surface never holds the caret";

    // A second tick flips the phase back, so ticks alternate.
    PngWindow::CaretTimerProc(window_, WM_TIMER, PngWindow::kCaretTimerId, 0);
    EXPECT_EQ(CurrentCaretFocus().phase, 0);

    // Another layered window's tick, or another timer, changes nothing.
    HWND other = NewTopLevel(0, 40, 40);
    PngWindow otherLayered;
    otherLayered.Attach(other);
    // Neither a tick for a window whose edit is not focused nor a tick with another timer id may
    // touch the phase.
    PngWindow::CaretTimerProc(other, WM_TIMER, PngWindow::kCaretTimerId, 0);
    PngWindow::CaretTimerProc(window_, WM_TIMER, PngWindow::kCaretTimerId + 1, 0);
    EXPECT_EQ(CurrentCaretFocus().phase, 0);

    // When focus moves to a window outside the layered one, the recorded window and edit are
    // cleared.
    SetFocus(other);
    focus = CurrentCaretFocus();
    EXPECT_EQ(focus.window, nullptr);
    EXPECT_EQ(focus.edit, nullptr);
    DestroyWindow(other);
}

TEST_F(CaretTest, TheBlinkRunsOnItsOwnTimerProcedureThoughTheWindowSwallowsWmTimer) {
    SetFocus(edit_);
    ASSERT_EQ(CurrentCaretFocus().edit, edit_);
    const DWORD start = GetTickCount();
    // DispatchMessageW calls a timer's own procedure when SetTimer was given one, so the blink
    // advances although the window swallows WM_TIMER. The loop stops at the first change or after
    // 2000 ms. Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap.
    while (CurrentCaretFocus().phase == 0 && GetTickCount() - start < 2000) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(10);
    }
    EXPECT_EQ(CurrentCaretFocus().phase, 1);
}

TEST_F(CaretTest, TypingRecomposesTheKeptSurfaceWithTheNewText) {
    win::Font font(CreateFontW(-14, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    SetFocus(edit_);
    ASSERT_NE(CurrentCaretFocus().surface, nullptr);
    // Counts pixels of the kept surface inside the box, x 20 to 99 and y 40 to 56, that are not
    // fully clear.
    auto inkInTheBox = [] {
        const win::DibSection& picture = CurrentCaretFocus().surface->Picture();
        int ink = 0;
        for (int y = 40; y < 57; ++y)
            for (int x = 20; x < 100; ++x) ink += picture.Pixel(x, y) != 0;
        return ink;
    };
    EXPECT_EQ(inkInTheBox(), 0);
    // Typing must recompose the kept surface itself, so ink appears where the box was empty.
    SendMessageW(edit_, WM_CHAR, 'W', 0);
    ASSERT_NE(CurrentCaretFocus().surface, nullptr);
    EXPECT_EQ(GetWindowTextLengthW(edit_), 1);
    EXPECT_GT(inkInTheBox(), 0);
}

TEST(PngWindowLeaks, CreatingRecomposingAndDestroyingLeavesNothingBehind) {
    // This test has no fixture, so it starts GDI+ itself.
    ASSERT_EQ(win::gdiplus::Start(), Gdiplus::Ok);
    win::gdiplus::Image face = SolidImage(40, 20, kOpaqueRed);
    win::gdiplus::Image hover = SolidImage(40, 20, kOpaqueGreen);
    const std::vector<std::uint8_t> png =
        skin_test::MakePngImageBytes(400, 300, [](int, int) { return 0x80FF8000u; });
    // The font and both button images outlive every round. The edit only borrows the font through
    // WM_SETFONT, and the button holds the images as raw pointers in its properties.
    win::Font font(CreateFontW(-14, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
    auto round = [&](int recompositions) {
        HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 120, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
        PngWindow layered;
        layered.Attach(window);
        HWND button = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD, 10, 10, 40, 20, window, nullptr,
                                      nullptr, nullptr);
        // Tagged by hand as a button with normal and hover images, so adoption takes it as a
        // button.
        SetProperty(button, Property::Type, kButtonControl);
        SetPointerProperty(button, Property::NormalImage, face.Get());
        SetPointerProperty(button, Property::OverlImage, hover.Get());
        HWND edit = CreateWindowExW(0, L"EDIT", L"text", WS_CHILD, 10, 40, 100, 20, window, nullptr,
                                    nullptr, nullptr);
        SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
        SetProperty(edit, Property::Type, kTextBoxControl);
        SetProperty(edit, Property::BackColor, 0x00FFFFFF);
        SetProperty(edit, Property::BackAlpha, 200);
        // A picture box with an image decoded for it, whose own procedure the
        // adoption undoes.
        HWND pictureBox = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 120, 10, 60, 60, window,
                                          nullptr, nullptr, nullptr);
        PngPictureBox picture;
        picture.Attach(pictureBox);
        picture.SetImageFromBytes(png);
        layered.SetBackImageFromBytes(png);
        layered.AdoptChildren();
        SetFocus(edit);
        for (int i = 0; i < recompositions; ++i) {
            // Alternating mouse move and leave on the button, with a blink tick each pass,
            // recomposes the window again and again.
            SendMessageW(button, i % 2 ? WM_MOUSELEAVE : WM_MOUSEMOVE, 0, 0);
            PngWindow::CaretTimerProc(window, WM_TIMER, PngWindow::kCaretTimerId, 0);
        }
        // Destroying the top-level window takes its children with it. Every surface and image made
        // for them must be freed.
        DestroyWindow(window);
    };
    round(20);  // first use: fonts, GDI+ caches
    const std::size_t gdiBefore = win::testing::LiveGdiObjects();
    const std::size_t memoryBefore = win::testing::CommittedPrivateBytes();
    // Five rounds of 60 after the warm-up give the 300 recompositions counted below.
    for (int i = 0; i < 5; ++i) round(60);
    const std::size_t gdiAfter = win::testing::LiveGdiObjects();
    const std::size_t memoryAfter = win::testing::CommittedPrivateBytes();
    EXPECT_GT(gdiBefore, 0u) << "0 is a count that failed: the GDI check would check nothing";
    EXPECT_EQ(gdiAfter, gdiBefore);
    // Each surface is a DIB section, so one kept after its window is gone
    // shows in the GDI objects; anything held per recomposition would add
    // megabytes over 300 of them, where a heap that settles adds little.
    EXPECT_LT(memoryAfter, memoryBefore + 512 * 1024) << memoryBefore << " -> " << memoryAfter;
    // The caret focus must not outlive its destroyed window: no kept surface and no window remain
    // recorded.
    EXPECT_EQ(CurrentCaretFocus().surface, nullptr);
    EXPECT_EQ(CurrentCaretFocus().window, nullptr);
}

}  // namespace
}  // namespace skin::testing
