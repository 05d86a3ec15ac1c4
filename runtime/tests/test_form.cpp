/*
 * Builds the form every window test shares: a table with one control of each kind, whose handlers
 * only bump global counters. A small form with no controls that Escape closes sits beside it.
 * SetUp zeroes the counters, loads the test form and stops its timer, and TearDown destroys every
 * form, so each test starts from a freshly loaded form.
 */
#include "runtime/tests/test_form.h"

#include <commctrl.h>

#include <iterator>
#include <string>

#include "runtime/testing.h"
#include "runtime/tests/window_test_support.h"

using namespace WindowRuntime;

namespace runtime_test {

int gClicks, gLinkReleases, gTicks, gListClicks, gActivations, gDriveChoices, gEscapes;
// SetUp sets it to -2, apart from the -1 that means no current item, so a click that never reached
// the handler shows.
int gSelectionSeenByClick;
bool gButtonHeld;

namespace {

// Each column is a title and a width. The list has two, so column indices above 1 name no column.
const ListColumn kColumns[] = {{"名称", 150}, {"类型", 100}};

// clang-format off
const ControlDescription kControls[] = {
    {.role = kButton, .name = "按钮1", .kind = ControlKind::PushButton, .x = 10, .y = 10, .width = 80, .height = 24,
     .text = "按我", .handler = [] { ++gClicks; }, .isUnavailable = [] { return gButtonHeld; }},
    {.role = kLabel, .name = "透明标签1", .kind = ControlKind::TransparentLabel, .x = 100, .y = 10, .width = 120, .height = 16,
     .text = "标签文字", .color = 0x0000FF},
    {.role = kLink, .name = "透明标签2", .kind = ControlKind::TransparentLabel, .x = 100, .y = 30, .width = 120, .height = 16,
     .text = "链接", .handler = [] { ++gLinkReleases; }, .handCursor = true},
    {.role = kEdit, .name = "编辑框1", .kind = ControlKind::EditBox, .x = 10, .y = 60, .width = 200, .height = 18,
     .accessibleName = "搜索框"},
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
     .text = "画板上", .parentRole = kCanvas, .accessibleCaption = "画板："},
    {.role = kPicture, .name = "图片框1", .kind = ControlKind::PictureBox, .x = 320, .y = 210, .width = 32, .height = 32,
     .visible = false},
};
// clang-format on

// Not the stacking order of the windows, which follows the table.
const int kTabOrder[] = {kEdit, kButton, kList};

}  // namespace

// Escape on this form calls onEscape, which only counts into gEscapes, whereas ClosingForm closes
// itself on Escape.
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

void WindowRuntimeTest::SetUp() {
    gClicks = gLinkReleases = gTicks = gListClicks = gActivations = gDriveChoices = gEscapes = 0;
    gSelectionSeenByClick = -2;
    gButtonHeld = false;
    WindowTest::Messages().clear();
    LoadForm(TestForm, false);
    ASSERT_NE(GetControlHandle(TestForm), nullptr);
    // The timer is described with a 50 ms period. Setting 0 here keeps its ticks out of every test
    // until the test sets a period itself.
    SetTimerPeriod(Timer, 0);
}

void WindowRuntimeTest::TearDown() {
    Testing::DestroyAllForms();
}

void WindowRuntimeTest::FillList(int count) {
    for (int i = 0; i < count; ++i) {
        // The data is 100 + i, so item 2 carries 102.
        ListInsertItem(List, i, 100 + i);
        ListSetItemText(List, i, 0, "游戏" + std::to_string(i));
        ListSetItemText(List, i, 1, "类型");
    }
    // The control learns of new items from the event loop, before any input.
    ProcessPendingEvents();
}

RECT WindowRuntimeTest::ItemRect(int index) {
    RECT rect{};
    // LVM_GETITEMRECT reads rect.left as which part of the item to measure, so LVIR_BOUNDS has to
    // be there before the send. The control writes the item's whole bounds back in the list's
    // client coordinates.
    rect.left = LVIR_BOUNDS;
    SendMessageW(GetControlHandle(List), LVM_GETITEMRECT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&rect));
    return rect;
}

}  // namespace runtime_test
