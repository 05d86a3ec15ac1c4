// What a screen reader hears of the test form's controls, read through their
// client objects as a reader reads them, and how the keyboard's focus and
// the texts show under high contrast.
// clang-format off
#include <windows.h>  // before oleacc.h, which needs its types
#include <oleacc.h>
// clang-format on
#include "win/accessibility.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/tests/test_form.h"
#include "runtime/tests/window_test_support.h"
#include "win/com.h"
#include "win/focus_ring.h"
#include "win/text.h"

using namespace WindowRuntime;
using namespace runtime_test;

namespace {

struct Heard {
    long role = 0;
    std::string name;
    std::string value;
    long state = 0;
};

Heard HearChild(HWND hwnd, long child) {
    Heard heard;
    IAccessible* raw = nullptr;
    if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT),
                                          win::kIidAccessible, reinterpret_cast<void**>(&raw))) ||
        !raw)
        return heard;
    const win::ComPtr<IAccessible> object(raw);
    win::Variant id;
    id.AssignInt32(child);
    win::Bstr name, value;
    if (SUCCEEDED(object->get_accName(id.Raw(), name.Out())) && name)
        heard.name = win::Utf16ToUtf8(name.Get());
    if (SUCCEEDED(object->get_accValue(id.Raw(), value.Out())) && value)
        heard.value = win::Utf16ToUtf8(value.Get());
    win::Variant role, state;
    if (SUCCEEDED(object->get_accRole(id.Raw(), role.Out())) && role.Type() == VT_I4)
        heard.role = role.Raw().lVal;
    if (SUCCEEDED(object->get_accState(id.Raw(), state.Out())) && state.Type() == VT_I4)
        heard.state = state.Raw().lVal;
    return heard;
}

Heard Hear(Control control) {
    return HearChild(GetControlHandle(control), CHILDID_SELF);
}

long ChildCount(Control control) {
    IAccessible* raw = nullptr;
    if (FAILED(AccessibleObjectFromWindow(GetControlHandle(control),
                                          static_cast<DWORD>(OBJID_CLIENT), win::kIidAccessible,
                                          reinterpret_cast<void**>(&raw))) ||
        !raw)
        return -1;
    const win::ComPtr<IAccessible> object(raw);
    long count = -1;
    object->get_accChildCount(&count);
    return count;
}

// The standard object says "client" of every window under Wine; each kind
// says what it is.
TEST_F(WindowRuntimeTest, EachKindOfControlIsHeardWithItsRoleAndName) {
    struct Case {
        const char* what;
        Control control;
        long role;
        const char* name;
    };
    const Case cases[] = {
        {"button", Button, ROLE_SYSTEM_PUSHBUTTON, "按我"},
        {"label", Label, ROLE_SYSTEM_STATICTEXT, "标签文字"},
        {"link", Link, ROLE_SYSTEM_LINK, "链接"},
        {"edit box, by the name its table gives", Edit, ROLE_SYSTEM_TEXT, "搜索框"},
        {"list", List, ROLE_SYSTEM_LIST, ""},
        {"drive box", Drives, ROLE_SYSTEM_COMBOBOX, nullptr},
        {"label with a caption", CanvasLabel, ROLE_SYSTEM_STATICTEXT, "画板：画板上"},
        {"picture box", Picture, ROLE_SYSTEM_GRAPHIC, nullptr},
    };
    for (const Case& c : cases) {
        const Heard heard = Hear(c.control);
        EXPECT_EQ(heard.role, c.role) << c.what;
        if (c.name) {
            EXPECT_EQ(heard.name, c.name) << c.what;
        }
    }
}

TEST_F(WindowRuntimeTest, AnEditBoxIsNamedByItsTableAndValuedByItsText) {
    SetControlText(Edit, "英雄");
    const Heard heard = Hear(Edit);
    EXPECT_EQ(heard.name, "搜索框");
    EXPECT_EQ(heard.value, "英雄");
}

TEST_F(WindowRuntimeTest, AListsRowsAreItsItemsReadWithEveryColumn) {
    FillList(3);
    ListSetCurrentItem(List, 1);
    EXPECT_EQ(ChildCount(List), 3);
    HWND list = GetControlHandle(List);
    for (long child = 1; child <= 3; ++child) {
        const Heard item = HearChild(list, child);
        EXPECT_EQ(item.role, ROLE_SYSTEM_LISTITEM) << child;
        EXPECT_EQ(item.name, "游戏" + std::to_string(child - 1) + ", 类型") << child;
        EXPECT_EQ((item.state & STATE_SYSTEM_SELECTED) != 0, child == 2) << child;
    }
    // A row past the end is none of ours: the standard object answers, and
    // never with a row's name.
    EXPECT_EQ(HearChild(list, 4).role, 0);
}

TEST_F(WindowRuntimeTest, AProgramsNameStandsInForTheTextUntilCleared) {
    SetControlAccessibleName(Label, "整句");
    EXPECT_EQ(Hear(Label).name, "整句");
    EXPECT_EQ(GetControlText(Label), "标签文字") << "the window's text stays";
    SetControlAccessibleName(Label, "");
    EXPECT_EQ(Hear(Label).name, "标签文字");
}

TEST_F(WindowRuntimeTest, AButtonIsUnavailableWhileItsTableSaysSo) {
    EXPECT_EQ(Hear(Button).state & STATE_SYSTEM_UNAVAILABLE, 0);
    gButtonHeld = true;
    EXPECT_NE(Hear(Button).state & STATE_SYSTEM_UNAVAILABLE, 0);
    gButtonHeld = false;
    EXPECT_EQ(Hear(Button).state & STATE_SYSTEM_UNAVAILABLE, 0);
}

// The setting as a test gives it, for the test's length.
class HighContrast {
  public:
    explicit HighContrast(bool on) { win::SetHighContrastForTesting(on); }
    ~HighContrast() { win::SetHighContrastForTesting(std::nullopt); }
    HighContrast(const HighContrast&) = delete;
    HighContrast& operator=(const HighContrast&) = delete;
};

COLORREF gWanted;
bool IsWanted(COLORREF c) {
    return c == gWanted;
}
int CountOf(Control control, COLORREF colour) {
    gWanted = colour;
    InvalidateRect(GetControlHandle(control), nullptr, FALSE);
    return WindowTest::CountPixels(GetControlHandle(TestForm),
                                   WindowTest::ChildRect(GetControlHandle(control)), IsWanted);
}

// A link that has the focus is ringed; under high contrast in the system's
// highlight colour, and its text stands on the window colour in the colour
// the system gives links.
TEST_F(WindowRuntimeTest, AFocusedLinkIsRingedInTheHighlightColourUnderHighContrast) {
    struct Case {
        bool highContrast;
        bool focused;
        bool ringInHighlight;
    };
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        const HighContrast setting(c.highContrast);
        SetFocus(c.focused ? GetControlHandle(Link) : GetControlHandle(Edit));
        const int highlight = CountOf(Link, GetSysColor(COLOR_HIGHLIGHT));
        // The ring runs round the text, a few dozen pixels.
        if (c.ringInHighlight)
            EXPECT_GE(highlight, 40) << c.highContrast << c.focused;
        else
            EXPECT_LT(highlight, 10) << c.highContrast << c.focused;
    }
}

TEST_F(WindowRuntimeTest, UnderHighContrastALabelsTextStandsOnTheWindowColour) {
    const COLORREF red = 0x0000FF;
    ASSERT_GT(CountOf(Label, red), 5);
    const HighContrast setting(true);
    EXPECT_EQ(CountOf(Label, red), 0) << "its own colour gives way to the system's";
    EXPECT_GT(CountOf(Label, GetSysColor(COLOR_WINDOWTEXT)), 5);
    EXPECT_GT(CountOf(Label, GetSysColor(COLOR_WINDOW)), 50);
}

}  // namespace
