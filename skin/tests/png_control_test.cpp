/*
 * Tests PngControl's shared machinery on plain child windows of the fixture's parent. It covers
 * binding, which subclasses the parent and changes styles; the style and move helpers; the hooked
 * parent's answers to colour, command and change messages; unhooking under a later subclass;
 * choosing a state image; and the shared tooltip. Most checks read window longs and skin
 * properties directly. The parent's original procedure records commands in a log that the tests
 * read back.
 */
#include "skin/png_control.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "skin/png_picture_box.h"
#include "skin/skin_library.h"
#include "skin/tests/window_fixture.h"

namespace {

using skin::PngControl;
using skin::Property;

class PngControlTest : public skin_test::TestParentFixture {
  protected:
    // Children get WS_CLIPSIBLINGS so the binding test can see Bind remove it. Each child is 40x30
    // at (10, 10) in the parent.
    HWND Child(const wchar_t* className = L"Static", DWORD style = 0, int x = 10, int y = 10) {
        return CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style,
                               x, y, 40, 30, parent_, nullptr, nullptr, nullptr);
    }
};

// Reads the procedure currently installed, to compare it with the hook that binding puts in place.
WNDPROC ProcOf(HWND window) {
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
}

TEST_F(PngControlTest, BindingHooksTheParentOnceAndSetsTheStyles) {
    PngControl first, second;
    HWND a = Child(), b = Child();
    ASSERT_TRUE(first.Bind(a));
    // The second Bind on the same parent finds it already hooked and must not hook it again.
    ASSERT_TRUE(second.Bind(b));
    EXPECT_EQ(first.GetHwnd(), a);
    EXPECT_EQ(ProcOf(parent_), PngControl::ParentProc);
    // The parent's WndProc property holds the procedure the hook replaced, which must still be the
    // fixture's own.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(skin::GetProperty(parent_, Property::WndProc)),
              skin_test::TestParentProc())
        << "the second bind must not store ParentProc as the previous procedure";
    // After Bind, the child has lost WS_CLIPSIBLINGS and gained WS_EX_TRANSPARENT, and the parent
    // has lost WS_CLIPCHILDREN.
    EXPECT_FALSE(GetWindowLongPtrW(a, GWL_STYLE) & WS_CLIPSIBLINGS);
    EXPECT_TRUE(GetWindowLongPtrW(a, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    EXPECT_FALSE(GetWindowLongPtrW(parent_, GWL_STYLE) & WS_CLIPCHILDREN);
    SendMessageW(parent_, WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), reinterpret_cast<LPARAM>(b));
    // A command sent through the hooked parent must reach the original procedure exactly once,
    // which a double hook would not give.
    EXPECT_EQ(skin_test::LastParentLog().commands, 1) << "passed on exactly once";
}

TEST_F(PngControlTest, BindingRefusesWhatIsNotAWindowAndSparesASkinnedParent) {
    PngControl control;
    HWND a = Child();
    ASSERT_TRUE(control.Bind(a));
    // A value that is not a window makes Bind fail without dropping the window already bound.
    EXPECT_FALSE(control.Bind(reinterpret_cast<HWND>(0x1234)));
    EXPECT_EQ(control.GetHandle(), a) << "the old window stays bound";

    HWND skinnedParent = Child();
    // Typing this child as a picture box makes it a skinned parent, whose procedure Bind must
    // leave alone when its own child is bound.
    skin::SetProperty(skinnedParent, Property::Type, skin::kPictureBoxControl);
    const WNDPROC own = ProcOf(skinnedParent);
    HWND inner = CreateWindowExW(0, L"Static", L"", WS_CHILD, 0, 0, 5, 5, skinnedParent, nullptr,
                                 nullptr, nullptr);
    PngControl innerControl;
    ASSERT_TRUE(innerControl.Bind(inner));
    EXPECT_EQ(ProcOf(skinnedParent), own);
    // No previous procedure was stored on it, so its property reads 0.
    EXPECT_EQ(skin::GetProperty(skinnedParent, Property::WndProc), 0);
}

TEST_F(PngControlTest, ModifyStyleReportsWhetherAnythingChanged) {
    HWND a = Child(L"Static", WS_BORDER);
    // The arguments are (window, remove, add, flags). Removing WS_DISABLED, which is not set, and
    // adding WS_BORDER, which already is, changes nothing and returns false.
    EXPECT_FALSE(PngControl::ModifyStyle(a, WS_DISABLED, WS_BORDER, 0));
    EXPECT_TRUE(PngControl::ModifyStyle(a, WS_BORDER, WS_DISABLED, 0));
    EXPECT_EQ(GetWindowLongPtrW(a, GWL_STYLE) & (WS_BORDER | WS_DISABLED), WS_DISABLED);
    // Empty masks on the extended style change nothing, so the call returns false.
    EXPECT_FALSE(PngControl::ModifyStyleEx(a, 0, 0, 0));
}

TEST_F(PngControlTest, MoveChangesOnlyWhatIsGiven) {
    struct Case {
        // An empty optional keeps that value. Starting from 40x30 at (10, 10), x = 25 alone gives
        // (25, 10, 65, 40).
        std::optional<int> x, y, width, height;
        RECT expected;  // left, top, right, bottom in the parent
    } cases[] = {
        {{}, {}, {}, {}, {10, 10, 50, 40}},
        {25, {}, {}, {}, {25, 10, 65, 40}},
        {{}, 0, {}, {}, {10, 0, 50, 30}},
        {0, {}, {}, {}, {0, 10, 40, 40}},  // 0 is a position, not "omitted"
        {{}, {}, 60, {}, {10, 10, 70, 40}},
        {{}, {}, {}, 0, {10, 10, 50, 10}},
        {5, 6, 7, 8, {5, 6, 12, 14}},
    };
    for (const Case& c : cases) {
        HWND a = Child();
        PngControl control;
        ASSERT_TRUE(control.Bind(a));
        control.Move(c.x, c.y, c.width, c.height);
        RECT rect;
        GetWindowRect(a, &rect);
        // Converts the screen rectangle into the parent's client coordinates, using its two
        // corners as POINTs.
        MapWindowPoints(nullptr, parent_, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_TRUE(EqualRect(&rect, &c.expected))
            << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
        DestroyWindow(a);
    }
}

TEST_F(PngControlTest, ColourMessagesOfSkinnedChildrenGetAHollowBrush) {
    HWND plain = Child(), picture = Child(), textBox = Child(L"Edit");
    PngControl a, b;
    ASSERT_TRUE(a.Bind(picture));
    ASSERT_TRUE(b.Bind(textBox));
    skin::SetProperty(picture, Property::Type, skin::kPictureBoxControl);
    skin::SetProperty(textBox, Property::Type, skin::kTextBoxControl);
    skin::SetProperty(textBox, Property::TextColor, RGB(1, 2, 3));
    // A memory DC is passed as the message's DC. Its background mode and text colour are reset
    // before each message, so each check reads only that message's effect.
    HDC dc = CreateCompatibleDC(nullptr);
    auto colourMessage = [&](UINT message, HWND child) {
        SetBkMode(dc, OPAQUE);
        SetTextColor(dc, RGB(9, 9, 9));
        return SendMessageW(parent_, message, reinterpret_cast<WPARAM>(dc),
                            reinterpret_cast<LPARAM>(child));
    };
    // The stock NULL_BRUSH is the answer given for skinned children, so they paint no background
    // of their own.
    const auto hollow = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    EXPECT_EQ(colourMessage(WM_CTLCOLORSTATIC, picture), hollow);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(GetTextColor(dc), RGB(9, 9, 9)) << "only text boxes get a text colour";
    EXPECT_EQ(colourMessage(WM_CTLCOLOREDIT, textBox), hollow);
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    // The unbound child's message goes to the original procedure, which returns some other brush
    // and leaves the DC alone.
    EXPECT_NE(colourMessage(WM_CTLCOLORSTATIC, plain), hollow);
    EXPECT_EQ(GetBkMode(dc), OPAQUE) << "a plain child's message is passed on unchanged";
    // Even for a picture box, WM_CTLCOLORSCROLLBAR is not answered with the hollow brush.
    EXPECT_NE(colourMessage(WM_CTLCOLORSCROLLBAR, picture), hollow);
    DeleteDC(dc);
}

TEST_F(PngControlTest, ATextBoxChangeRepaintsItWithErasing) {
    HWND skinned = Child(L"Edit"), plain = Child(L"Edit");
    PngControl control;
    ASSERT_TRUE(control.Bind(skinned));
    skin::SetProperty(skinned, Property::Type, skin::kTextBoxControl);
    for (HWND edit : {skinned, plain}) {
        skin_test::Pump();
        // Clears any pending update, so only the handling of EN_CHANGE can leave one behind.
        ValidateRect(edit, nullptr);
        SendMessageW(parent_, WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), reinterpret_cast<LPARAM>(edit));
        // Only the skinned text box gets an update region. The plain edit's change passes through
        // without one.
        EXPECT_EQ(GetUpdateRect(edit, nullptr, FALSE) != 0, edit == skinned);
    }
}

TEST_F(PngControlTest, UnhookingSparesALaterSubclass) {
    // This is static so that Later::Proc, a plain function pointer with no captures, can reach the
    // procedure it replaced.
    static WNDPROC laterPrevious = nullptr;
    struct Later {
        static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
            return CallWindowProcW(laterPrevious, h, m, w, l);
        }
    };
    HWND a = Child();
    const WNDPROC original = ProcOf(a);
    // ParentProc now sits on the static, with the static's own procedure kept in its WndProc
    // property.
    PngControl::HookWindowProc(a, PngControl::ParentProc);
    laterPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(a, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Later::Proc)));
    // Another subclass sits on top, so unhooking must refuse rather than cut Later::Proc out of
    // the chain. Afterwards, text still reaches the static through both procedures.
    EXPECT_FALSE(PngControl::UnhookWindowProc(a, PngControl::ParentProc));
    EXPECT_EQ(ProcOf(a), Later::Proc);
    SetWindowTextW(a, L"still reaches the static");
    wchar_t text[64] = {};
    GetWindowTextW(a, text, 64);
    EXPECT_STREQ(text, L"still reaches the static");

    // With the later subclass gone, ParentProc is on top again, so unhooking restores the original
    // procedure and clears the property.
    SetWindowLongPtrW(a, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(laterPrevious));
    EXPECT_TRUE(PngControl::UnhookWindowProc(a, PngControl::ParentProc));
    EXPECT_EQ(ProcOf(a), original);
    EXPECT_EQ(skin::GetProperty(a, Property::WndProc), 0);
}

TEST_F(PngControlTest, AStateWithoutItsImageShowsTheNormalOne) {
    HWND a = Child();
    // These are distinct pointer values that the test only compares with what PickStateImage
    // returns.
    auto* normal = reinterpret_cast<Gdiplus::GpImage*>(0x1000);
    auto* down = reinterpret_cast<Gdiplus::GpImage*>(0x2000);
    skin::SetPointerProperty(a, Property::NormalImage, normal);
    skin::SetPointerProperty(a, Property::DownImage, down);
    // Only state 2 has its own image. States 0, 1 and 3, and the out-of-range 7 and -1, all fall
    // back to NormalImage.
    struct Case {
        std::intptr_t state;
        Gdiplus::GpImage* shown;
    } cases[] = {{0, normal}, {1, normal}, {2, down}, {3, normal}, {7, normal}, {-1, normal}};
    for (const Case& c : cases)
        EXPECT_EQ(PngControl::PickStateImage(a, c.state), c.shown) << "state " << c.state;
    // Without a normal image, the fallback is null.
    skin::RemoveProperty(a, Property::NormalImage);
    EXPECT_EQ(PngControl::PickStateImage(a, 1), nullptr);
    skin::RemoveProperty(a, Property::DownImage);
}

TEST_F(PngControlTest, OneToolPerControlWhoseTextASecondCallChanges) {
    // A picture box: the base alone does not hook the control, the box does.
    skin::PngPictureBox control;
    HWND a = control.Create(parent_, 10, 10, 40, 30);
    ASSERT_NE(a, nullptr);
    control.SetToolTip("first");
    HWND tip = PngControl::SharedToolTip();
    ASSERT_NE(tip, nullptr);
    // Takes the tool count before the second call, so the test can see that call adds no tool.
    const LRESULT tools = SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0);
    control.SetToolTip("second", 2);
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), tools);
    // The property stays 1 after two calls on the same control.
    EXPECT_EQ(control.GetProperty(Property::ToolTips), 1);
    wchar_t text[80] = {};
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = a;
    tool.lpszText = text;
    // Reads the tool's text into the 80-character buffer.
    SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, L"second");
    ASSERT_TRUE(SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
    // The second call passed 2, yet TTF_CENTERTIP is not set, so the placement flags from the
    // first call were kept.
    EXPECT_EQ(tool.uFlags & TTF_CENTERTIP, 0u) << "the placement of the first call stays";
    DestroyWindow(a);
    // Destroying the control's window also removes its tool from the shared tooltip.
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), tools - 1)
        << "a destroyed control's tool goes with it";
    // The object keeps the old handle but reports itself invalid.
    EXPECT_FALSE(control.IsValid());
    EXPECT_EQ(control.GetHandle(), a);
}

}  // namespace
