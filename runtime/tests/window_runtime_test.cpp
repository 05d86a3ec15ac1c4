// The run time against a small form of every control kind, driven with real
// window messages.
#include "runtime/window_runtime.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/images.h"
#include "base/fatal.h"
#include "runtime/testing.h"
#include "runtime/tests/window_test_support.h"
#include "win/gdi.h"
// After windows.h.
#include <uxtheme.h>

using namespace WindowRuntime;

namespace {

enum Role : int {
    kButton,
    kLabel,
    kLink,
    kEdit,
    kList,
    kDrives,
    kTimer,
    kCanvas,
    kCanvasLabel,
    kPicture
};

int gClicks, gLinkReleases, gTicks, gListClicks, gActivations, gDriveChoices, gEscapes;
int gSelectionSeenByClick;

extern const FormDescription TestForm;
constexpr Control Button{&TestForm, kButton};
constexpr Control Label{&TestForm, kLabel};
constexpr Control Link{&TestForm, kLink};
constexpr Control Edit{&TestForm, kEdit};
constexpr Control List{&TestForm, kList};
constexpr Control Drives{&TestForm, kDrives};
constexpr Control Timer{&TestForm, kTimer};
constexpr Control Picture{&TestForm, kPicture};

const ListColumn kColumns[] = {{"名称", 150}, {"类型", 100}};

// clang-format off
const ControlDescription kControls[] = {
    {.role = kButton, .name = "按钮1", .kind = ControlKind::PushButton, .x = 10, .y = 10, .width = 80, .height = 24,
     .text = "按我", .handler = [] { ++gClicks; }},
    {.role = kLabel, .name = "透明标签1", .kind = ControlKind::TransparentLabel, .x = 100, .y = 10, .width = 120, .height = 16,
     .text = "标签文字", .color = 0x0000FF},
    {.role = kLink, .name = "透明标签2", .kind = ControlKind::TransparentLabel, .x = 100, .y = 30, .width = 120, .height = 16,
     .text = "链接", .handler = [] { ++gLinkReleases; }, .handCursor = true},
    {.role = kEdit, .name = "编辑框1", .kind = ControlKind::EditBox, .x = 10, .y = 60, .width = 200, .height = 18},
    {.role = kList, .name = "超级列表框1", .kind = ControlKind::ListView, .x = 10, .y = 90, .width = 300, .height = 120,
     .handler = [] { ++gListClicks; gSelectionSeenByClick = ListGetCurrentItem(List); },
     .activateHandler = [] { ++gActivations; }, .columns = kColumns, .columnCount = 2},
    {.role = kDrives, .name = "驱动器框1", .kind = ControlKind::DriveBox, .x = 320, .y = 10, .width = 150, .height = 20,
     .handler = [] { ++gDriveChoices; }},
    {.role = kTimer, .name = "时钟1", .kind = ControlKind::Timer, .x = 0, .y = 0, .width = 26, .height = 26,
     .visible = false, .handler = [] { ++gTicks; }, .timerPeriod = 50},
    {.role = kCanvas, .name = "画板1", .kind = ControlKind::Canvas, .x = 320, .y = 100, .width = 150, .height = 100,
     .backColor = 0x00FFFF},
    {.role = kCanvasLabel, .name = "透明标签3", .kind = ControlKind::TransparentLabel, .x = 5, .y = 5, .width = 100, .height = 16,
     .text = "画板上", .parentRole = kCanvas},
    {.role = kPicture, .name = "图片框1", .kind = ControlKind::PictureBox, .x = 320, .y = 210, .width = 32, .height = 32,
     .visible = false},
};
// clang-format on

// Not the stacking order of the windows, which follows the table.
const int kTabOrder[] = {kEdit, kButton, kList};

const FormDescription TestForm{
    .title = "运行时测试窗口",
    .width = 500,
    .height = 260,
    .showInTaskbar = true,
    .draggable = true,
    .escape = EscapeKey::CallHandler,
    .onEscape = [] { ++gEscapes; },
    .onCreated = nullptr,
    .controls = kControls,
    .controlCount = std::size(kControls),
    .tabOrder = kTabOrder,
    .tabOrderCount = std::size(kTabOrder),
};

const FormDescription ClosingForm{
    .title = "按 Esc 关闭",
    .width = 100,
    .height = 100,
    .showInTaskbar = false,
    .draggable = false,
    .escape = EscapeKey::Close,
    .onEscape = nullptr,
    .onCreated = nullptr,
    .controls = nullptr,
    .controlCount = 0,
};

const FormDescription ThrowingForm{
    .title = "抛出异常",
    .width = 100,
    .height = 100,
    .showInTaskbar = false,
    .draggable = false,
    .escape = EscapeKey::Ignore,
    .onEscape = nullptr,
    .onCreated = [] { throw std::runtime_error("handler failed"); },
    .controls = nullptr,
    .controlCount = 0,
};

bool gModalClosedByTimer;
extern const FormDescription ModalForm;
const ControlDescription kModalControls[] = {{.role = 0,
                                              .name = "时钟1",
                                              .kind = ControlKind::Timer,
                                              .x = 0,
                                              .y = 0,
                                              .width = 0,
                                              .height = 0,
                                              .handler =
                                                  [] {
                                                      gModalClosedByTimer = true;
                                                      CloseForm(ModalForm);
                                                  },
                                              .timerPeriod = 100}};
const FormDescription ModalForm{.title = "模态",
                                .width = 120,
                                .height = 80,
                                .showInTaskbar = false,
                                .draggable = false,
                                .escape = EscapeKey::Ignore,
                                .onEscape = nullptr,
                                .onCreated = nullptr,
                                .controls = kModalControls,
                                .controlCount = std::size(kModalControls)};

class WindowRuntimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gClicks = gLinkReleases = gTicks = gListClicks = gActivations = gDriveChoices = gEscapes =
            0;
        gSelectionSeenByClick = -2;
        WindowTest::Messages().clear();
        LoadForm(TestForm, false);
        ASSERT_NE(GetControlHandle(TestForm), nullptr);
        SetTimerPeriod(Timer, 0);
    }
    void TearDown() override { Testing::DestroyAllForms(); }

    static void FillList(int count) {
        for (int i = 0; i < count; ++i) {
            ListInsertItem(List, i, 100 + i);
            ListSetItemText(List, i, 0, "游戏" + std::to_string(i));
            ListSetItemText(List, i, 1, "类型");
        }
        // The control learns of new items from the event loop, before any input.
        ProcessPendingEvents();
    }
    static RECT ItemRect(int index) {
        RECT rect{};
        rect.left = LVIR_BOUNDS;
        SendMessageA(GetControlHandle(List), LVM_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
};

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
        char text[64] = {};
        GetWindowTextA(hwnd, text, sizeof text);
        EXPECT_STREQ(text, c.text);
        EXPECT_TRUE(IsWindowVisible(hwnd));
    }
    EXPECT_EQ(GetControlHandle(Timer), nullptr);  // timers have no window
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
    EXPECT_FALSE(GetWindowLongA(form, GWL_STYLE) & WS_CAPTION);
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_NEAR((window.left + window.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((window.top + window.bottom) / 2, (work.top + work.bottom) / 2, 1);
    char title[64] = {};
    GetWindowTextA(form, title, sizeof title);
    EXPECT_STREQ(title, "运行时测试窗口");
}

TEST_F(WindowRuntimeTest, TextsColoursAndVisibilityChangeOnRequest) {
    SetControlText(Label, "新的文字");
    EXPECT_EQ(GetControlText(Label), "新的文字");
    SetControlText(Edit, "abc 中文");
    EXPECT_EQ(GetControlText(Edit), "abc 中文");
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
    SendMessageA(drives, CB_SETCURSEL, 0, 0);
    SendMessageA(GetParent(drives), WM_COMMAND, MAKEWPARAM(0, CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(drives));
    EXPECT_EQ(gDriveChoices, 1);
}

// What the control says is under the pointer at a point of its client area.
LRESULT HitTestAt(Control control, int x, int y) {
    HWND window = GetControlHandle(control);
    POINT point{x, y};
    ClientToScreen(window, &point);
    return SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
}

// A link takes the pointer only over its text ("链接", some 25 pixels wide
// in a box of 120), so its hand cursor and click stay with the text.
TEST_F(WindowRuntimeTest, LabelsWithoutHandlerLetTheMouseThroughToTheForm) {
    EXPECT_EQ(HitTestAt(Label, 5, 5), HTTRANSPARENT);
    EXPECT_NE(HitTestAt(Link, 5, 5), HTTRANSPARENT) << "over the link's text";
    EXPECT_EQ(HitTestAt(Link, 110, 5), HTTRANSPARENT) << "beside the link's text";
}

TEST_F(WindowRuntimeTest, TimerTicksUntilStopped) {
    SetTimerPeriod(Timer, 30);
    EXPECT_TRUE(Testing::PumpUntil([] { return gTicks >= 2; }, 2000));
    SetTimerPeriod(Timer, 0);
    const int ticks = gTicks;
    Testing::PumpFor(200);
    EXPECT_EQ(gTicks, ticks);
}

TEST_F(WindowRuntimeTest, ListKeepsTextsAndDataAndIgnoresMissingColumns) {
    FillList(3);
    ListSetItemText(List, 1, 4, "看不见");  // the list has two columns
    EXPECT_EQ(ListGetItemCount(List), 3);
    EXPECT_EQ(ListGetItemText(List, 1, 0), "游戏1");
    EXPECT_EQ(ListGetItemText(List, 1, 1), "类型");
    EXPECT_EQ(ListGetItemText(List, 1, 4), "");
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
    EXPECT_EQ(ListGetCurrentItem(List), -1);
    ListSetCurrentItem(List, 25);
    EXPECT_EQ(ListGetCurrentItem(List), 25);
    ListSetCurrentItem(List, 2);
    EXPECT_EQ(ListGetCurrentItem(List), 2);
    HWND list = GetControlHandle(List);
    EXPECT_EQ(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 2);
    // A selection made behind the run time's back is found and dropped too.
    LVITEMA state{};
    state.state = state.stateMask = LVIS_SELECTED;
    SendMessageA(list, LVM_SETITEMSTATE, 17, reinterpret_cast<LPARAM>(&state));
    ListSetCurrentItem(List, 4);
    EXPECT_EQ(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    EXPECT_EQ(ListGetCurrentItem(List), 4);
    ListSetCurrentItem(List, -1);
    EXPECT_EQ(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0), 0);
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
    WindowTest::ClickAt(GetControlHandle(List), item.left + 10, (item.top + item.bottom) / 2);
    EXPECT_EQ(gListClicks, 1);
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
    WindowTest::PressKey(list, VK_RETURN);
    EXPECT_EQ(gActivations, 2);
    EXPECT_EQ(GetFocus(), list);  // Enter does not move the focus
}

TEST_F(WindowRuntimeTest, EnterOnAListWithoutFocusedItemActivatesNothing) {
    HWND list = GetControlHandle(List);
    SetFocus(list);
    WindowTest::PressKey(list, VK_RETURN);
    EXPECT_EQ(gActivations, 0);
}

TEST_F(WindowRuntimeTest, TypingTheStartOfANameSelectsIt) {
    for (const char* name : {"Apex", "Diablo", "DOTA 2", "Doom"}) {
        const int i = ListInsertItem(List, ListGetItemCount(List), 0);
        ListSetItemText(List, i, 0, name);
    }
    ProcessPendingEvents();
    HWND list = GetControlHandle(List);
    SetFocus(list);
    SendMessageA(list, WM_CHAR, 'd', 1);
    EXPECT_EQ(ListGetCurrentItem(List), 1);
    SendMessageA(list, WM_CHAR, 'o', 1);  // "do": the next name that begins so
    EXPECT_EQ(ListGetCurrentItem(List), 2);
}

// Rows kept by their owner: "游戏<n>" and "类型", made when asked for.
class CountedRows final : public ListRows {
  public:
    explicit CountedRows(int count) : count_(count) {}
    int Count() const override { return count_; }
    std::string_view Text(int row, int column) const override {
        ++asked_;
        if (row < 0 || row >= count_ || column > 1) return {};
        if (column == 1) return "类型";
        last_ = "游戏" + std::to_string(row);
        return last_;
    }
    std::int32_t Data(int row) const override { return row >= 0 && row < count_ ? row + 1 : 0; }
    int Asked() const { return asked_; }

  private:
    int count_;
    mutable std::string last_;
    mutable int asked_ = 0;
};

std::string ShownText(HWND list, int row, int column, int room) {
    char text[64] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = room;
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

TEST_F(WindowRuntimeTest, GivenRowsShowInPlaceOfItemsAndOnlyTheDrawnOnesAreRead) {
    FillList(3);
    ListSetCurrentItem(List, 2);
    auto rows = std::make_shared<CountedRows>(100000);
    ListSetRows(List, rows);
    HWND list = GetControlHandle(List);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 100000);
    EXPECT_EQ(ListGetCurrentItem(List), -1);  // the old items' selection is gone
    UpdateWindow(list);
    EXPECT_LT(rows->Asked(), 200);
    EXPECT_EQ(ShownText(list, 99990, 0, 64), "游戏99990");
    EXPECT_EQ(ShownText(list, 5, 1, 64), "类型");
    // A buffer too small for the name is cut between characters: "游" and
    // half of "戏" would be 3 bytes, one more than room for.
    EXPECT_EQ(ShownText(list, 5, 0, 4), "游");
    EXPECT_EQ(ListGetItemText(List, 7, 0), "游戏7");
    EXPECT_EQ(ListGetItemData(List, 7), 8);
    EXPECT_EQ(ListGetItemCount(List), 100000);
    // Given rows are not the run time's to add to...
    EXPECT_EQ(ListInsertItem(List, 0, 1), -1);
    ListSetItemText(List, 0, 0, "改");
    EXPECT_EQ(ListGetItemText(List, 0, 0), "游戏0");
    // ...until the list is emptied.
    ListDeleteAll(List);
    EXPECT_EQ(ListGetItemCount(List), 0);
    EXPECT_EQ(ListInsertItem(List, 0, 1), 0);
}

TEST_F(WindowRuntimeTest, AHundredThousandItemsFillWithoutDrawingEach) {
    // The control only asks for the rows it shows; the run time keeps the rest.
    for (int i = 0; i < 100000; ++i) {
        ListInsertItem(List, i, i + 1);
        ListSetItemText(List, i, 0, "第" + std::to_string(i + 1) + "个游戏");
    }
    ProcessPendingEvents();
    HWND list = GetControlHandle(List);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 100000);
    ListSetCurrentItem(List, 99990);
    ListEnsureVisible(List, 99990);
    EXPECT_EQ(ListGetCurrentItem(List), 99990);
    EXPECT_EQ(ListGetItemData(List, 99990), 99991);
    char text[64] = {};
    LVITEMA item{};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, 99990, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, "第99991个游戏");  // what the control draws comes from the run time
}

TEST_F(WindowRuntimeTest, DriveBoxListsDrivesWithTheirKindAndStartsOnTheCurrentDrive) {
    HWND box = GetControlHandle(Drives);
    const int count = static_cast<int>(SendMessageA(box, CB_GETCOUNT, 0, 0));
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        char entry[MAX_PATH] = {};
        SendMessageA(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(entry));
        const char letter =
            static_cast<char>(SendMessageA(box, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        ASSERT_GE(letter, 'A');
        ASSERT_LE(letter, 'Z');
        EXPECT_EQ(entry[0], letter);
        EXPECT_EQ(entry[1], ':');
        const std::string root = std::string(1, letter) + ":\\";
        const std::string rest = entry + 2;
        switch (GetDriveTypeA(root.c_str())) {
            case DRIVE_FIXED:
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
    const char current = static_cast<char>(toupper(static_cast<unsigned char>(directory[0])));
    EXPECT_EQ(GetSelectedDrive(Drives), std::string(1, current));
    // Another choice is what step two reads.
    for (int i = 0; i < count; ++i) {
        SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
        const char letter =
            static_cast<char>(SendMessageA(box, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        EXPECT_EQ(GetSelectedDrive(Drives), std::string(1, letter));
    }
    // With nothing selected, the process's current drive.
    SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(GetSelectedDrive(Drives), std::string(1, current));
}

TEST_F(WindowRuntimeTest, EscapeCallsTheFormsEscapeHandler) {
    HWND edit = GetControlHandle(Edit);
    SetFocus(edit);
    WindowTest::PressKey(edit, VK_ESCAPE);
    EXPECT_EQ(gEscapes, 1);
}

TEST_F(WindowRuntimeTest, EscapeClosesAFormThatAsksForIt) {
    LoadForm(ClosingForm, false);
    ASSERT_TRUE(IsFormLoaded(ClosingForm));
    WindowTest::PressKey(GetControlHandle(ClosingForm), VK_ESCAPE);
    EXPECT_TRUE(Testing::PumpUntil([] { return !IsFormLoaded(ClosingForm); }, 2000));
    EXPECT_TRUE(IsFormLoaded(TestForm));
}

bool IsPureRed(COLORREF c) {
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
    EXPECT_EQ(WindowTest::CountPixels(form, label, IsPureGreen), 0);
    SetLabelTextColor(Label, 65280);
    EXPECT_GT(WindowTest::CountPixels(form, label, IsPureGreen), 5);
    EXPECT_EQ(WindowTest::CountPixels(form, label, IsPureRed), 0);
}

// While the drive list is open, Escape closes the list alone and Enter
// confirms the choice; with the list closed, Escape is the form's again.
TEST_F(WindowRuntimeTest, TheOpenDriveListTakesEscapeAndEnter) {
    HWND drives = GetControlHandle(Drives);
    SetFocus(drives);
    SendMessageA(drives, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(SendMessageA(drives, CB_GETDROPPEDSTATE, 0, 0));
    WindowTest::PressKey(drives, VK_ESCAPE);
    EXPECT_FALSE(SendMessageA(drives, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(gEscapes, 0);

    SendMessageA(drives, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(SendMessageA(drives, CB_GETDROPPEDSTATE, 0, 0));
    WindowTest::PressKey(drives, VK_RETURN);
    EXPECT_FALSE(SendMessageA(drives, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(gDriveChoices, 1);
    EXPECT_EQ(gEscapes, 0);

    WindowTest::PressKey(drives, VK_ESCAPE);
    EXPECT_EQ(gEscapes, 1);
}

TEST_F(WindowRuntimeTest, TabFollowsTheFormsOrderOverHiddenControlsAndRoundTheEnd) {
    HWND edit = GetControlHandle(Edit), button = GetControlHandle(Button),
         list = GetControlHandle(List);
    SetFocus(GetControlHandle(TestForm));
    WindowTest::PressKey(GetControlHandle(TestForm), VK_TAB);
    EXPECT_EQ(GetFocus(), edit);
    WindowTest::PressKey(edit, VK_TAB);
    EXPECT_EQ(GetFocus(), button);
    WindowTest::PressKey(button, VK_TAB);
    EXPECT_EQ(GetFocus(), list);
    WindowTest::PressKey(list, VK_TAB);
    EXPECT_EQ(GetFocus(), edit);
    SetControlVisible(Button, false);
    WindowTest::PressKey(edit, VK_TAB);
    EXPECT_EQ(GetFocus(), list);
    // Only the controls of the order are tab stops.
    EXPECT_TRUE(GetWindowLongA(edit, GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(GetWindowLongA(GetControlHandle(Drives), GWL_STYLE) & WS_TABSTOP);
}

TEST_F(WindowRuntimeTest, EnterPressesTheFocusedButtonAndLeavesTheFocusThere) {
    HWND button = GetControlHandle(Button);
    SetFocus(button);
    WindowTest::PressKey(button, VK_RETURN);
    EXPECT_EQ(gClicks, 1);
    EXPECT_EQ(GetFocus(), button);
    WindowTest::PressKey(button, VK_SPACE);
    EXPECT_EQ(gClicks, 2);
}

// After a message box (or any other window) the focus is back on the
// control that had it, not on the form.
TEST_F(WindowRuntimeTest, ActivatedAgainTheFormGivesTheFocusBackToItsControl) {
    HWND form = GetControlHandle(TestForm), list = GetControlHandle(List);
    SetForegroundWindow(form);
    SetFocus(list);
    LoadForm(ClosingForm, false);
    ASSERT_NE(GetFocus(), list);
    CloseForm(ClosingForm);
    ASSERT_TRUE(Testing::PumpUntil([] { return !IsFormLoaded(ClosingForm); }, 2000));
    SetActiveWindow(form);
    EXPECT_EQ(GetFocus(), list);
}

// A page's changes reach the screen together: nothing is painted while the
// update is open, and when it ends the form and every control have been
// painted already, nothing left for the event loop.
TEST_F(WindowRuntimeTest, AFormUpdatePaintsEverythingOnceWhenItEnds) {
    HWND form = GetControlHandle(TestForm);
    UpdateWindow(form);
    // Read from the form's own surface, with nothing painted first: a free
    // point, plain before and the page picture after.
    const win::WindowDc surface = win::WindowDc::Client(form);
    const POINT free{480, 250};
    ASSERT_EQ(GetPixel(surface.Get(), free.x, free.y), GetSysColor(COLOR_BTNFACE));
    {
        const FormUpdate update(TestForm);
        SetFormBackground(TestForm, Step2Background);
        SetControlVisible(Edit, false);
        SetControlVisible(Picture, true);
        SetPictureImage(Picture, &CannotRunIcon);
        SetControlText(Label, "新的文字");
        EXPECT_FALSE(GetUpdateRect(form, nullptr, FALSE));
    }
    EXPECT_TRUE(IsWindowVisible(form));
    EXPECT_NE(GetPixel(surface.Get(), free.x, free.y), GetSysColor(COLOR_BTNFACE));
    EXPECT_FALSE(GetUpdateRect(form, nullptr, FALSE));
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        EXPECT_FALSE(IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE))
            << "a control still waits for its paint";
    EXPECT_FALSE(IsWindowVisible(GetControlHandle(Edit)));
    EXPECT_EQ(GetControlText(Label), "新的文字");
    // The control shown in the update has painted its picture already.
    const win::WindowDc picture = win::WindowDc::Client(GetControlHandle(Picture));
    EXPECT_GT(GetRValue(GetPixel(picture.Get(), 16, 16)), 150);
}

// --- A hidden form's page prepared ahead of its showing ---------------------

// The list's frame paints while a form is shown.
int gListFramePaints = 0;
HWND gCountedList = nullptr;
LRESULT CALLBACK CountListFramePaints(int code, WPARAM wParam, LPARAM lParam) {
    const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent.hwnd == gCountedList && sent.message == WM_NCPAINT)
        ++gListFramePaints;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Every kind of control on the page, a canvas's label and the list's scroll
// bar among them: shown from its prepared page, the form looks pixel for pixel
// as it does once everything is painted again, and owes no paint at all. The
// scroll bar, which Wine's printing leaves out, is on the page wherever the
// list has a visual style to draw it from, so the showing paints no frame: at
// the top of the rows, in the middle (the thumb between two tracks), and with
// a long thumb over a few rows more than fit.
TEST_F(WindowRuntimeTest, AFormShownFromItsPreparedPageLooksAsPaintedAndOwesNothing) {
    const struct {
        const char* state;
        int rows;
        int scrolledTo;
    } cases[] = {{"at the top", 40, 0}, {"in the middle", 40, 20}, {"long thumb", 12, 0}};
    HWND form = GetControlHandle(TestForm);
    HWND list = GetControlHandle(List);
    HTHEME style = OpenThemeData(list, L"SCROLLBAR");
    const bool styled = style != nullptr;
    if (style) CloseThemeData(style);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        SetControlVisible(TestForm, false);
        SetFormBackground(TestForm, Step1Background);
        SetControlVisible(Picture, true);
        SetPictureImage(Picture, &CannotRunIcon);
        SetControlText(Edit, "已有文字");
        ListDeleteAll(List);
        FillList(c.rows);
        ListEnsureVisible(List, c.rows - 1);
        ListEnsureVisible(List, c.scrolledTo);
        PrepareFormPage(TestForm);
        ASSERT_TRUE(HasPreparedPage(TestForm));
        ASSERT_FALSE(IsWindowVisible(form));

        gCountedList = list;
        gListFramePaints = 0;
        HHOOK hook =
            SetWindowsHookExA(WH_CALLWNDPROC, CountListFramePaints, nullptr, GetCurrentThreadId());
        SetControlVisible(TestForm, true);
        UnhookWindowsHookEx(hook);
        EXPECT_TRUE(IsWindowVisible(form));
        EXPECT_FALSE(WindowTest::OwesPaint(form)) << "the showing left a paint owed";
        EXPECT_FALSE(HasPreparedPage(TestForm)) << "the page is kept after its showing";
        ASSERT_TRUE(GetWindowLongPtrA(list, GWL_STYLE) & WS_VSCROLL);
        EXPECT_EQ(gListFramePaints, styled ? 0 : 1) << "the list's frame painted on the screen";
        const std::vector<std::uint32_t> shown = WindowTest::SurfacePixels(form);

        RedrawWindow(form, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const std::vector<std::uint32_t> painted = WindowTest::SurfacePixels(form);
        ASSERT_EQ(shown.size(), painted.size());
        ASSERT_FALSE(shown.empty());
        RECT client{};
        GetClientRect(form, &client);
        int differing = 0;
        std::size_t first = shown.size();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] == painted[i]) continue;
            ++differing;
            first = std::min(first, i);
        }
        EXPECT_EQ(differing, 0) << "first at x " << first % client.right << ", y "
                                << first / client.right;
    }
}

// Whatever the run time changes on the form after the preparation drops the
// page: the form is then painted as it is, not shown as it was.
TEST_F(WindowRuntimeTest, AChangeAfterThePreparationDropsThePage) {
    const struct {
        const char* change;
        void (*make)();
    } cases[] = {
        {"text", [] { SetControlText(Label, "改过的文字"); }},
        {"visibility", [] { SetControlVisible(Picture, true); }},
        {"background", [] { SetFormBackground(TestForm, Step2Background); }},
        {"colour", [] { SetLabelTextColor(Label, 0x00FF00); }},
        {"picture", [] { SetPictureImage(Picture, &CannotRunIcon); }},
        {"redraw", [] { RedrawControl(Drives); }},
    };
    SetControlVisible(TestForm, false);
    for (const auto& c : cases) {
        PrepareFormPage(TestForm);
        ASSERT_TRUE(HasPreparedPage(TestForm)) << c.change;
        c.make();
        EXPECT_FALSE(HasPreparedPage(TestForm)) << c.change;
    }
    // Shown without a page, the form paints the change.
    SetControlVisible(TestForm, true);
    ProcessPendingEvents();
    EXPECT_EQ(GetControlText(Label), "改过的文字");
    EXPECT_FALSE(WindowTest::OwesPaint(GetControlHandle(TestForm)));
}

// A page is composed only for a hidden form: a shown one has the screen.
TEST_F(WindowRuntimeTest, AFormOnTheScreenGetsNoPreparedPage) {
    ASSERT_TRUE(IsWindowVisible(GetControlHandle(TestForm)));
    PrepareFormPage(TestForm);
    EXPECT_FALSE(HasPreparedPage(TestForm));
}

// Stopping and restarting the redraw of a hidden form would show it.
TEST_F(WindowRuntimeTest, AFormUpdateLeavesAHiddenFormHidden) {
    SetControlVisible(TestForm, false);
    { const FormUpdate update(TestForm); }
    EXPECT_FALSE(IsWindowVisible(GetControlHandle(TestForm)));
}

TEST_F(WindowRuntimeTest, AnExceptionOutOfAHandlerIsReportedThenEndsTheProgram) {
    EXPECT_EXIT(LoadForm(ThrowingForm, false), ::testing::ExitedWithCode(kFatalUnexpected),
                "MessageBox\\[.*handler failed");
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
    const COLORREF centre = WindowTest::PixelAt(picture, 16, 16);
    EXPECT_GT(GetRValue(centre), 150);  // the red placeholder icon
    SetPictureImage(Picture, nullptr);
    EXPECT_EQ(GetPictureImage(Picture), nullptr);
}

TEST_F(WindowRuntimeTest, ModalLoadReturnsOnlyAfterTheFormIsClosed) {
    gModalClosedByTimer = false;
    const DWORD start = GetTickCount();
    LoadForm(ModalForm, true);
    EXPECT_TRUE(gModalClosedByTimer);
    EXPECT_FALSE(IsFormLoaded(ModalForm));
    EXPECT_GE(GetTickCount() - start, 90u);
    // The other form took no input while the modal one was open, and takes it again now.
    EXPECT_TRUE(IsWindowEnabled(GetControlHandle(TestForm)));
}

TEST_F(WindowRuntimeTest, RunDirectoryAndFileChecks) {
    const std::string directory = GetRunDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_NE(directory.back(), '\\');
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, sizeof module);
    EXPECT_EQ(std::string(module).rfind(directory + "\\", 0), 0u);
    EXPECT_TRUE(FileExists(module));
    EXPECT_TRUE(FileExists(directory));  // a directory counts as existing
    EXPECT_FALSE(FileExists(directory + "\\no-such-file.dat"));
}

TEST_F(WindowRuntimeTest, FatalErrorIsReportedThenEndsTheProgramWithItsCode) {
    EXPECT_EXIT(FatalError(kFatalTypeMismatch, "数据或数组类型不匹配"),
                ::testing::ExitedWithCode(kFatalTypeMismatch), "MessageBox\\[");
}

TEST_F(WindowRuntimeTest, EndProgramRunsExitRoutinesOnceAndEndsWithTheCode) {
    EXPECT_EXIT(
        {
            RegisterExitRoutine([] { std::fputs("exit routine ran\n", stderr); });
            EndProgram(7);
        },
        ::testing::ExitedWithCode(7), "exit routine ran");
}

}  // namespace
