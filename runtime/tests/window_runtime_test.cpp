// The controls of every kind and the run time's operations on them, driven
// with real window messages.
#include "runtime/window_runtime.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <iterator>
#include <memory>
#include <string>

#include "assets/images.h"
#include "runtime/testing.h"
#include "runtime/tests/test_form.h"
#include "runtime/tests/window_test_support.h"
#include "win/text.h"
#include "win/window_text.h"

using namespace WindowRuntime;
using namespace runtime_test;

namespace {

// Each expected rectangle is the description's x, y, x + width and y + height in the parent's
// client coordinates. The button at 10, 10, sized 80 by 24, gives {10, 10, 90, 34}.
TEST_F(WindowRuntimeTest, EveryVisibleControlIsARealChildAtItsPlaceWithReadableText) {
    HWND form = GetControlHandle(TestForm);
    struct Case {
        Control control;
        RECT rect;
        const char* text;
    } cases[] = {
        {Button, {10, 10, 90, 34}, "按我"},
        {Label, {100, 10, 220, 26}, "标签文字"},
        {Edit, {10, 60, 210, 78}, ""},
        {List, {10, 90, 310, 210}, ""},
    };
    for (const Case& c : cases) {
        HWND hwnd = GetControlHandle(c.control);
        ASSERT_NE(hwnd, nullptr) << c.text;
        EXPECT_EQ(GetParent(hwnd), form);
        RECT r = WindowTest::ChildRect(hwnd);
        EXPECT_EQ(r.left, c.rect.left);
        EXPECT_EQ(r.top, c.rect.top);
        EXPECT_EQ(r.right, c.rect.right);
        EXPECT_EQ(r.bottom, c.rect.bottom);
        EXPECT_EQ(win::WindowText(hwnd), c.text);
        EXPECT_TRUE(IsWindowVisible(hwnd));
    }
    EXPECT_EQ(GetControlHandle(Timer), nullptr);  // timers have no window
    // The picture box is described with visible false, so it starts hidden.
    EXPECT_FALSE(IsControlVisible(Picture));
    // A control on a canvas is the canvas's child, placed relative to it.
    HWND canvasLabel = GetControlHandle(Control{&TestForm, kCanvasLabel});
    EXPECT_EQ(GetParent(canvasLabel), GetControlHandle(Control{&TestForm, kCanvas}));
    EXPECT_EQ(WindowTest::ChildRect(canvasLabel).left, 5);
}

TEST_F(WindowRuntimeTest, FormIsBorderlessAndCentred) {
    HWND form = GetControlHandle(TestForm);
    RECT window, client;
    GetWindowRect(form, &window);
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, 500);
    EXPECT_EQ(client.bottom, 260);
    EXPECT_EQ(window.right - window.left, 500);
    // Client and window widths are both 500 only when the form has no border, and a clear
    // WS_CAPTION means no title bar.
    EXPECT_FALSE(GetWindowLongW(form, GWL_STYLE) & WS_CAPTION);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The form is centred on the work area, the screen less the taskbar. Halving integer sums can
    // leave the two middles one pixel apart, hence the tolerance.
    EXPECT_NEAR((window.left + window.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((window.top + window.bottom) / 2, (work.top + work.bottom) / 2, 1);
    EXPECT_EQ(win::WindowText(form), "运行时测试窗口");
}

TEST_F(WindowRuntimeTest, TextsColoursAndVisibilityChangeOnRequest) {
    SetControlText(Label, "新的文字");
    EXPECT_EQ(GetControlText(Label), "新的文字");
    SetControlText(Edit, "abc 中文");
    EXPECT_EQ(GetControlText(Edit), "abc 中文");
    // 65280 is 0x00FF00, green in COLORREF's 0x00BBGGRR order. The label is described with
    // 0x0000FF, red.
    SetLabelTextColor(Label, 65280);
    EXPECT_EQ(GetLabelTextColor(Label), 65280u);
    SetControlVisible(Label, false);
    EXPECT_FALSE(IsWindowVisible(GetControlHandle(Label)));
    SetControlVisible(Label, true);
    EXPECT_TRUE(IsWindowVisible(GetControlHandle(Label)));
}

TEST_F(WindowRuntimeTest, ButtonLabelAndDriveEventsReachTheirHandlers) {
    WindowTest::Click(GetControlHandle(Button));
    EXPECT_EQ(gClicks, 1);
    WindowTest::ClickAt(GetControlHandle(Link), 5, 5);
    EXPECT_EQ(gLinkReleases, 1);
    HWND drives = GetControlHandle(Drives);
    SendMessageW(drives, CB_SETCURSEL, 0, 0);
    // CB_SETCURSEL alone sends no notification. The CBN_SELENDOK that a real choice would send to
    // the form is therefore sent by hand, with the box's handle as lParam.
    SendMessageW(GetParent(drives), WM_COMMAND, MAKEWPARAM(0, CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(drives));
    EXPECT_EQ(gDriveChoices, 1);
}

// What the control says is under the pointer at a point of its client area.
LRESULT HitTestAt(Control control, int x, int y) {
    HWND window = GetControlHandle(control);
    POINT point{x, y};
    // WM_NCHITTEST takes screen coordinates packed into lParam, so the client point is converted
    // first.
    ClientToScreen(window, &point);
    return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
}

// A link takes the pointer only over its text ("链接", some 25 pixels wide
// in a box of 120), so its hand cursor and click stay with the text.
TEST_F(WindowRuntimeTest, LabelsWithoutHandlerLetTheMouseThroughToTheForm) {
    // A label with no handler answers HTTRANSPARENT, so the system passes the mouse to the window
    // beneath it, here the form.
    EXPECT_EQ(HitTestAt(Label, 5, 5), HTTRANSPARENT);
    EXPECT_NE(HitTestAt(Link, 5, 5), HTTRANSPARENT) << "over the link's text";
    EXPECT_EQ(HitTestAt(Link, 110, 5), HTTRANSPARENT) << "beside the link's text";
}

TEST_F(WindowRuntimeTest, TimerTicksUntilStopped) {
    // A 30 ms period should give two ticks well inside the 2000 ms limit. Once the period is set
    // to 0, 200 ms of pumping must add none.
    SetTimerPeriod(Timer, 30);
    EXPECT_TRUE(Testing::PumpUntil([] { return gTicks >= 2; }, 2000));
    SetTimerPeriod(Timer, 0);
    const int ticks = gTicks;
    Testing::PumpFor(200);
    EXPECT_EQ(gTicks, ticks);
}

TEST_F(WindowRuntimeTest, ListKeepsTextsAndDataAndIgnoresMissingColumns) {
    FillList(3);
    // Column 4 does not exist, so the write is dropped and the read below gives empty text.
    ListSetItemText(List, 1, 4, "看不见");  // the list has two columns
    EXPECT_EQ(ListGetItemCount(List), 3);
    EXPECT_EQ(ListGetItemText(List, 1, 0), "游戏1");
    EXPECT_EQ(ListGetItemText(List, 1, 1), "类型");
    EXPECT_EQ(ListGetItemText(List, 1, 4), "");
    // FillList gives item n the data 100 + n. Index 3 is past the three items and, like -1, reads
    // 0.
    EXPECT_EQ(ListGetItemData(List, 2), 102);
    EXPECT_EQ(ListGetItemData(List, 3), 0);
    EXPECT_EQ(ListGetItemData(List, -1), 0);
    const std::string longName(700, 'x');
    ListSetItemText(List, 0, 0, longName);
    EXPECT_EQ(ListGetItemText(List, 0, 0), longName);
    ListDeleteAll(List);
    EXPECT_EQ(ListGetItemCount(List), 0);
}

TEST_F(WindowRuntimeTest, CurrentItemIsTheSelectedOneAndCanBeSet) {
    FillList(30);
    // Filling selects nothing, so the current item stays -1 until one is set.
    EXPECT_EQ(ListGetCurrentItem(List), -1);
    ListSetCurrentItem(List, 25);
    EXPECT_EQ(ListGetCurrentItem(List), 25);
    ListSetCurrentItem(List, 2);
    EXPECT_EQ(ListGetCurrentItem(List), 2);
    HWND list = GetControlHandle(List);
    // Exactly one item is selected and the focus sits on it, so setting the current item moves
    // both.
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 2);
    // A selection made behind the run time's back is found and dropped too.
    LVITEMA state{};
    state.state = state.stateMask = LVIS_SELECTED;
    // Selecting item 17 straight through the control leaves two items selected. The next setting
    // of the current item must clear the stray one as well.
    SendMessageW(list, LVM_SETITEMSTATE, 17, reinterpret_cast<LPARAM>(&state));
    ListSetCurrentItem(List, 4);
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    EXPECT_EQ(ListGetCurrentItem(List), 4);
    ListSetCurrentItem(List, -1);
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 0);
    // Item 29 is the last of 30 and lies beyond a list 120 pixels high. Ensuring it is visible
    // scrolls until its whole rectangle lies inside the client area.
    ListEnsureVisible(List, 29);
    RECT item = ItemRect(29);
    RECT client;
    GetClientRect(list, &client);
    EXPECT_GE(item.top, 0);
    EXPECT_LE(item.bottom, client.bottom);  // fully in view
}

TEST_F(WindowRuntimeTest, ClickReachesTheHandlerAfterTheSelectionMoved) {
    FillList(5);
    RECT item = ItemRect(3);
    // Ten pixels in from the item's left edge and halfway down keeps the click on the item's first
    // column.
    WindowTest::ClickAt(GetControlHandle(List), item.left + 10, (item.top + item.bottom) / 2);
    EXPECT_EQ(gListClicks, 1);
    // The handler read 3 as the current item, so the selection had moved before the handler ran. A
    // single click activates nothing.
    EXPECT_EQ(gSelectionSeenByClick, 3);
    EXPECT_EQ(gActivations, 0);
}

TEST_F(WindowRuntimeTest, DoubleClickAndEnterActivateTheItem) {
    FillList(5);
    HWND list = GetControlHandle(List);
    RECT item = ItemRect(1);
    WindowTest::DoubleClickAt(list, item.left + 10, (item.top + item.bottom) / 2);
    EXPECT_EQ(gActivations, 1);
    SetFocus(list);
    // Enter with the list focused activates the focused item, the one the double click left.
    WindowTest::PressKey(list, VK_RETURN);
    EXPECT_EQ(gActivations, 2);
    EXPECT_EQ(GetFocus(), list);  // Enter does not move the focus
}

TEST_F(WindowRuntimeTest, EnterOnAListWithoutFocusedItemActivatesNothing) {
    HWND list = GetControlHandle(List);
    SetFocus(list);
    // Nothing was inserted, so there is no focused item for Enter to activate.
    WindowTest::PressKey(list, VK_RETURN);
    EXPECT_EQ(gActivations, 0);
}

TEST_F(WindowRuntimeTest, TypingTheStartOfANameSelectsIt) {
    for (const char* name : {"Apex", "Diablo", "DOTA 2", "Doom"}) {
        // Inserting at the current count appends, giving Apex 0, Diablo 1, DOTA 2 2 and Doom 3.
        const int i = ListInsertItem(List, ListGetItemCount(List), 0);
        ListSetItemText(List, i, 0, name);
    }
    // Pending events run so that the list control holds all four items before any typing.
    ProcessPendingEvents();
    HWND list = GetControlHandle(List);
    SetFocus(list);
    // lParam 1 is a repeat count of one.
    SendMessageW(list, WM_CHAR, 'd', 1);
    EXPECT_EQ(ListGetCurrentItem(List), 1);
    // Typed letters add up. After "d" picked Diablo, "do" no longer matches it, so the search
    // moves on to DOTA 2 at 2.
    SendMessageW(list, WM_CHAR, 'o', 1);  // "do": the next name that begins so
    EXPECT_EQ(ListGetCurrentItem(List), 2);
}

// Rows kept by their owner: "游戏<n>" and "类型", made when asked for.
class CountedRows final : public ListRows {
  public:
    explicit CountedRows(int count) : count_(count) {}
    int Count() const override { return count_; }
    std::string_view Text(int row, int column) const override {
        // Every call counts, whatever the row or column, so Asked shows how much the list read.
        ++asked_;
        // Rows outside the count and columns past 1 read empty.
        if (row < 0 || row >= count_ || column > 1) return {};
        if (column == 1) return "类型";
        // The name lives in last_ so that the returned view outlives the call. The next call for
        // column 0 overwrites it, so each view holds only until then.
        last_ = "游戏" + std::to_string(row);
        return last_;
    }
    // The data is row + 1, so row 7 carries 8 and rows outside the count carry 0.
    std::int32_t Data(int row) const override { return row >= 0 && row < count_ ? row + 1 : 0; }
    int Asked() const { return asked_; }

  private:
    int count_;
    mutable std::string last_;
    mutable int asked_ = 0;
};

std::string ShownText(HWND list, int row, int column, int room) {
    wchar_t text[64] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    // cchTextMax counts UTF-16 units, terminator included, and the buffer holds 64, so room must
    // stay at 64 or below. "游戏5" is three units, so a room of 4 holds it with its terminator.
    item.cchTextMax = room;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return win::Utf16ToUtf8(text);
}

TEST_F(WindowRuntimeTest, GivenRowsShowInPlaceOfItemsAndOnlyTheDrawnOnesAreRead) {
    FillList(3);
    ListSetCurrentItem(List, 2);
    auto rows = std::make_shared<CountedRows>(100000);
    ListSetRows(List, rows);
    HWND list = GetControlHandle(List);
    // Given rows replace the three items, and the control's count becomes the rows' count.
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 100000);
    EXPECT_EQ(ListGetCurrentItem(List), -1);  // the old items' selection is gone
    UpdateWindow(list);
    // Only about a screenful of rows is read for drawing, far below 200 of the 100000.
    EXPECT_LT(rows->Asked(), 200);
    EXPECT_EQ(ShownText(list, 99990, 0, 64), "游戏99990");
    EXPECT_EQ(ShownText(list, 5, 1, 64), "类型");
    // A buffer too small for the name gets as much of it as fits.
    EXPECT_EQ(ShownText(list, 5, 0, 4), "游戏5");
    EXPECT_EQ(ListGetItemText(List, 7, 0), "游戏7");
    EXPECT_EQ(ListGetItemData(List, 7), 8);
    EXPECT_EQ(ListGetItemCount(List), 100000);
    // Given rows are not the run time's to add to...
    EXPECT_EQ(ListInsertItem(List, 0, 1), -1);
    ListSetItemText(List, 0, 0, "改");
    // The write to given rows is dropped, so the row still reads its own text.
    EXPECT_EQ(ListGetItemText(List, 0, 0), "游戏0");
    // ...until the list is emptied.
    ListDeleteAll(List);
    EXPECT_EQ(ListGetItemCount(List), 0);
    // Once emptied, the list takes items again, the first at 0.
    EXPECT_EQ(ListInsertItem(List, 0, 1), 0);
}

// What the list control is told and asked while a hook counts: how often it
// learns a new length, is told to redraw items, and asks for a row's text.
struct ListTraffic {
    int countsTold = 0;
    int redraws = 0;
    int textsAsked = 0;
};
ListTraffic gTraffic;
HWND gWatchedList = nullptr;
// With WH_CALLWNDPROC on this thread, this runs before each sent message reaches its window
// procedure. It therefore sees both the messages sent to the list and the notifications the list
// sends its parent.
LRESULT CALLBACK CountListTraffic(int code, WPARAM wParam, LPARAM lParam) {
    const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && gWatchedList) {
        if (sent.hwnd == gWatchedList && sent.message == LVM_SETITEMCOUNT) ++gTraffic.countsTold;
        if (sent.hwnd == gWatchedList && sent.message == LVM_REDRAWITEMS) ++gTraffic.redraws;
        // A notification is sent to the parent, so the header's hwndFrom, not the receiving
        // window, identifies the list. Both the ANSI and the wide request codes count.
        if (sent.message == WM_NOTIFY) {
            const auto& header = *reinterpret_cast<const NMHDR*>(sent.lParam);
            if (header.hwndFrom == gWatchedList &&
                (header.code == LVN_GETDISPINFOA || header.code == LVN_GETDISPINFOW))
                ++gTraffic.textsAsked;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(WindowRuntimeTest, AHundredThousandItemsFillWithoutDrawingEach) {
    // The control only asks for the rows it shows; the run time keeps the
    // rest, and tells the control the new length once.
    HWND list = GetControlHandle(List);
    gWatchedList = list;
    gTraffic = {};
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, CountListTraffic, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    // A hundred thousand inserts, each with its text. The hook must see the length told once and
    // no per-item redraw.
    for (int i = 0; i < 100000; ++i) {
        ListInsertItem(List, i, i + 1);
        ListSetItemText(List, i, 0, "第" + std::to_string(i + 1) + "个游戏");
    }
    // Pending events run, then UpdateWindow paints at once, so the rows on show are asked for
    // before the hook comes off.
    ProcessPendingEvents();
    UpdateWindow(list);
    UnhookWindowsHookEx(hook);
    gWatchedList = nullptr;
    EXPECT_EQ(gTraffic.countsTold, 1);
    EXPECT_EQ(gTraffic.redraws, 0);
    EXPECT_GT(gTraffic.textsAsked, 0) << "the list drew none of its rows";
    EXPECT_LT(gTraffic.textsAsked, 200);

    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 100000);
    ListSetCurrentItem(List, 99990);
    ListEnsureVisible(List, 99990);
    EXPECT_EQ(ListGetCurrentItem(List), 99990);
    // Item i carries data i + 1 and the text "第<i+1>个游戏", so item 99990 reads 99991.
    EXPECT_EQ(ListGetItemData(List, 99990), 99991);
    // What the control draws comes from the run time.
    EXPECT_EQ(ShownText(list, 99990, 0, 64), "第99991个游戏");
}

TEST_F(WindowRuntimeTest, DriveBoxListsDrivesWithTheirKindAndStartsOnTheCurrentDrive) {
    HWND box = GetControlHandle(Drives);
    const int count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        wchar_t wide[MAX_PATH] = {};
        SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(wide));
        const std::string entry = win::Utf16ToUtf8(wide);
        // Each entry's item data is its drive letter, which must match the entry's first
        // character, followed by a colon.
        const char letter =
            static_cast<char>(SendMessageW(box, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        ASSERT_GE(letter, 'A');
        ASSERT_LE(letter, 'Z');
        EXPECT_EQ(entry[0], letter);
        EXPECT_EQ(entry[1], ':');
        // GetDriveTypeA takes a root path such as "C:\\", with the trailing backslash.
        const std::string root = std::string(1, letter) + ":\\";
        const std::string rest = entry.substr(2);
        switch (GetDriveTypeA(root.c_str())) {
            case DRIVE_FIXED:
                // rfind from position 0 returning 0 means rest begins with the fixed drive's kind.
                // More may follow it, unlike the exact kinds below.
                EXPECT_EQ(rest.rfind(" （硬盘）", 0), 0u) << entry;
                break;
            case DRIVE_CDROM:
                EXPECT_EQ(rest, " （光驱）");
                break;
            case DRIVE_REMOTE:
                EXPECT_EQ(rest, " （网络驱动器）");
                break;
            case DRIVE_RAMDISK:
                EXPECT_EQ(rest, " （内存虚拟驱动器）");
                break;
            default:
                EXPECT_EQ(rest, "");
        }
    }
    char directory[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof directory, directory);
    // The current drive is the upper-cased first character of the current directory.
    const char current = static_cast<char>(toupper(static_cast<unsigned char>(directory[0])));
    EXPECT_EQ(GetSelectedDrive(Drives), std::string(1, current));
    // Another choice is what step two reads.
    for (int i = 0; i < count; ++i) {
        SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
        const char letter =
            static_cast<char>(SendMessageW(box, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        EXPECT_EQ(GetSelectedDrive(Drives), std::string(1, letter));
    }
    // With nothing selected, the process's current drive.
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(GetSelectedDrive(Drives), std::string(1, current));
}

bool IsPureRed(COLORREF c) {
    // The thresholds, over 200 and under 60, pass only pixels near full strength. Glyph edges
    // blended with the background are left out.
    return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60;
}
bool IsPureGreen(COLORREF c) {
    return GetGValue(c) > 200 && GetRValue(c) < 60 && GetBValue(c) < 60;
}

TEST_F(WindowRuntimeTest, ALabelPaintsItsTextInItsColour) {
    HWND form = GetControlHandle(TestForm);
    const RECT label = WindowTest::ChildRect(GetControlHandle(Label));
    // Red as described: the glyphs show in full-strength text colour.
    EXPECT_GT(WindowTest::CountPixels(form, label, IsPureRed), 5);
    // Pixels are counted over the label's rectangle on the form's surface. Once green is set, red
    // must vanish and green appear, so the label was repainted.
    EXPECT_EQ(WindowTest::CountPixels(form, label, IsPureGreen), 0);
    SetLabelTextColor(Label, 65280);
    EXPECT_GT(WindowTest::CountPixels(form, label, IsPureGreen), 5);
    EXPECT_EQ(WindowTest::CountPixels(form, label, IsPureRed), 0);
}

TEST_F(WindowRuntimeTest, BackgroundPictureShowsThroughTransparentLabels) {
    HWND form = GetControlHandle(TestForm);
    SetFormBackground(TestForm, Step1Background);
    EXPECT_EQ(GetFormBackground(TestForm), &Step1Background);
    // Points inside the label's rectangle, right of its text, show what the
    // form shows there without the label: the picture, not a filled box.
    const POINT points[] = {{160, 13}, {190, 19}, {218, 24}};
    COLORREF bare[std::size(points)];
    SetControlVisible(Label, false);
    for (size_t i = 0; i < std::size(points); ++i) {
        bare[i] = WindowTest::PixelAt(form, points[i].x, points[i].y);
    }
    SetControlVisible(Label, true);
    for (size_t i = 0; i < std::size(points); ++i) {
        const COLORREF underLabel = WindowTest::PixelAt(form, points[i].x, points[i].y);
        // Up to 24 per channel may differ between the bare form and the form with the label shown.
        EXPECT_NEAR(GetRValue(underLabel), GetRValue(bare[i]), 24) << "point " << i;
        EXPECT_NEAR(GetGValue(underLabel), GetGValue(bare[i]), 24) << "point " << i;
        EXPECT_NEAR(GetBValue(underLabel), GetBValue(bare[i]), 24) << "point " << i;
    }
    EXPECT_NE(bare[0], GetSysColor(COLOR_BTNFACE));  // the picture was drawn
}

TEST_F(WindowRuntimeTest, PictureBoxShowsItsImage) {
    SetControlVisible(Picture, true);
    SetPictureImage(Picture, &CannotRunIcon);
    EXPECT_EQ(GetPictureImage(Picture), &CannotRunIcon);
    HWND picture = GetControlHandle(Picture);
    UpdateWindow(picture);
    // The picture box is 32 by 32, so 16, 16 is its centre.
    const COLORREF centre = WindowTest::PixelAt(picture, 16, 16);
    EXPECT_GT(GetRValue(centre), 150);  // the red placeholder icon
    SetPictureImage(Picture, nullptr);
    EXPECT_EQ(GetPictureImage(Picture), nullptr);
}

TEST_F(WindowRuntimeTest, RunDirectoryAndFileChecks) {
    const std::string directory = GetRunDirectory();
    ASSERT_FALSE(directory.empty());
    // The run directory ends without a backslash, so the module path must begin with it plus one
    // backslash.
    EXPECT_NE(directory.back(), '\\');
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, sizeof module);
    EXPECT_EQ(std::string(module).rfind(directory + "\\", 0), 0u);
    EXPECT_TRUE(FileExists(module));
    EXPECT_TRUE(FileExists(directory));  // a directory counts as existing
    EXPECT_FALSE(FileExists(directory + "\\no-such-file.dat"));
}

}  // namespace
