// Texts that a control cuts show whole: the drive box's open list is as wide
// as its longest entry, and the tooltip tells what the closed box or a list
// row cuts, in the labels' font at every scale.
#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "runtime/drive_letters.h"
#include "runtime/testing.h"
#include "runtime/tests/test_form.h"
#include "runtime/tests/window_test_support.h"
#include "win/text.h"

using namespace WindowRuntime;
using namespace runtime_test;

namespace {

constexpr unsigned kScales[] = {96, 120, 144, 192};

// The form told it is now on a monitor of this scale, as the system tells it.
void MoveFormToScale(unsigned dpi) {
    HWND form = GetControlHandle(TestForm);
    RECT place{};
    GetWindowRect(form, &place);
    place.right = place.left + MulDiv(TestForm.width, static_cast<int>(dpi), 96);
    place.bottom = place.top + MulDiv(TestForm.height, static_cast<int>(dpi), 96);
    SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&place));
    ProcessPendingEvents();
}

struct TooltipSearch {
    HWND owner, found;
};

// A named CALLBACK: on i686 a lambda does not convert to one.
BOOL CALLBACK FindOwnedTooltip(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<TooltipSearch*>(lParam);
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    if (std::wcscmp(name, TOOLTIPS_CLASSW) != 0 || GetWindow(hwnd, GW_OWNER) != search->owner)
        return TRUE;
    search->found = hwnd;
    return FALSE;
}

HWND FormTooltip() {
    TooltipSearch search{GetControlHandle(TestForm), nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindOwnedTooltip, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

LOGFONTW FontOf(HWND hwnd) {
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
    if (handle) GetObjectW(handle, sizeof font, &font);
    return font;
}

std::wstring EntryText(HWND box, LRESULT index) {
    wchar_t text[MAX_PATH] = {};
    if (SendMessageW(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) < MAX_PATH)
        SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

int TextWidthInFontOf(HWND hwnd, const std::wstring& text) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return size.cx;
}

TEST_F(WindowRuntimeTest, TooltipTakesTheLabelsFontAtEveryScale) {
    SetControlTooltip(Label, "提示：中文");
    HWND tooltip = FormTooltip();
    ASSERT_NE(tooltip, nullptr);
    for (unsigned dpi : kScales) {
        SCOPED_TRACE(dpi);
        MoveFormToScale(dpi);
        const LOGFONTW label = FontOf(GetControlHandle(Label));
        const LOGFONTW tip = FontOf(tooltip);
        ASSERT_NE(label.lfHeight, 0);
        EXPECT_STREQ(tip.lfFaceName, label.lfFaceName);
        EXPECT_EQ(tip.lfHeight, label.lfHeight);
        EXPECT_EQ(tip.lfCharSet, label.lfCharSet);
    }
}

// Every fixed drive with a label longer than the box.
constexpr wchar_t kLongLabel[] = L"游戏资料盘与存档备份";

class DriveBoxLabelTest : public WindowRuntimeTest {
  protected:
    void SetUp() override {
        previous_ = Detail::SetVolumeLabelReader([](char) { return std::wstring(kLongLabel); });
        WindowRuntimeTest::SetUp();
    }
    void TearDown() override {
        WindowRuntimeTest::TearDown();
        Detail::SetVolumeLabelReader(previous_);
    }

  private:
    Detail::VolumeLabelReader previous_ = nullptr;
};

TEST_F(DriveBoxLabelTest, OpenListFitsTheLongestEntryAndTheTooltipShowsTheCutOne) {
    HWND box = GetControlHandle(Drives);
    const LRESULT selected = SendMessageW(box, CB_GETCURSEL, 0, 0);
    ASSERT_NE(selected, CB_ERR);
    const std::wstring entry = EntryText(box, selected);
    // A fixed drive is where the program starts: its entry carries the label.
    ASSERT_NE(entry.find(kLongLabel), std::wstring::npos) << win::Utf16ToUtf8(entry);
    for (unsigned dpi : kScales) {
        SCOPED_TRACE(dpi);
        MoveFormToScale(dpi);
        int widest = 0;
        for (LRESULT i = 0; i < SendMessageW(box, CB_GETCOUNT, 0, 0); ++i)
            widest = std::max(widest, TextWidthInFontOf(box, EntryText(box, i)));
        RECT boxRect{};
        GetWindowRect(box, &boxRect);
        ASSERT_GT(widest, boxRect.right - boxRect.left) << "the label does not make it longer";
        EXPECT_GE(SendMessageW(box, CB_GETDROPPEDWIDTH, 0, 0), widest);
        EXPECT_EQ(GetControlTooltip(Drives), win::Utf16ToUtf8(entry));
    }
}

// The pointer resting on the closed box brings up its tip: the box takes the
// pointer's messages itself, and hands them on.
TEST_F(DriveBoxLabelTest, PointerRestingOnTheBoxShowsItsTip) {
    HWND box = GetControlHandle(Drives);
    HWND form = GetControlHandle(TestForm);
    SetWindowPos(form, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    RECT rect{};
    GetWindowRect(box, &rect);
    const POINT middle{(rect.left + rect.right) / 2 - 10, (rect.top + rect.bottom) / 2};
    SetCursorPos(middle.x, middle.y);
    POINT client = middle;
    ScreenToClient(box, &client);
    HWND tooltip = FormTooltip();
    ASSERT_NE(tooltip, nullptr);
    // One move, as the pointer comes to rest: each move starts the tooltip's
    // delay again. Then long enough for that delay many times over.
    SendMessageW(box, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    for (int i = 0; i < 150 && !IsWindowVisible(tooltip); ++i) {
        ProcessPendingEvents();
        Sleep(20);
    }
    EXPECT_TRUE(IsWindowVisible(tooltip));
    SetWindowPos(form, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

TEST_F(WindowRuntimeTest, ListRowTipShowsTheWholeRowOnlyWhereAColumnCutsIt) {
    const struct {
        const char* name;
        const char* type;
        bool cut;
    } rows[] = {
        {"短名", "类型", false},
        {"The Elder Scrolls V: Skyrim Special Edition", "角色扮演", true},
        {"星球大战绝地：幸存者 豪华版", "动作", true},
        {"短名", "动作角色扮演 开放世界 多人在线 第一人称", true},
    };
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        ListInsertItem(List, i, i);
        ListSetItemText(List, i, 0, rows[i].name);
        ListSetItemText(List, i, 1, rows[i].type);
    }
    ProcessPendingEvents();
    HWND list = GetControlHandle(List);
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        SCOPED_TRACE(rows[i].name);
        const RECT row = ItemRect(i);
        SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(row.left + 20, (row.top + row.bottom) / 2));
        EXPECT_EQ(GetControlTooltip(List),
                  rows[i].cut ? std::string(rows[i].name) + "\r\n" + rows[i].type : "");
    }
    // Below the rows there is no row to tell.
    RECT client{};
    GetClientRect(list, &client);
    SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(20, client.bottom - 4));
    EXPECT_EQ(GetControlTooltip(List), "");
}

}  // namespace
