// The game the player chose in the list is the game judged, however it was
// chosen, and a click that clears the list's selection does not change it.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/check_session.h"
#include "app/main_window_controls.h"
#include "app/steps.h"
#include "app/tests/app_fixture.h"
#include "catalogue/catalogue_writer.h"
#include "catalogue/stored_text.h"
#include "runtime/tests/window_test_support.h"
#include "runtime/window_runtime.h"
#include "win/dpi.h"

namespace {

using namespace Catalogue;
using namespace WindowRuntime;

// Few enough rows to leave the list's lower part empty.
const char* const kNames[] = {"Age of Empires II", "Diablo II", "星球大战绝地：幸存者",
                              "The Elder Scrolls V: Skyrim"};

std::string FourGames() {
    std::vector<CatalogueRecord> records;
    for (const char* name : kNames)
        records.push_back({{StoredTextField(name), StoredTextField("动作"), Int32Field(1000),
                            Int32Field(512), Int32Field(128), Int32Field(5)}});
    return EncodeCatalogue(records).value();
}

HWND ListWindow() {
    return GetControlHandle(GameList);
}

void ClickRow(int index) {
    RECT item{};
    item.left = LVIR_BOUNDS;
    SendMessageW(ListWindow(), LVM_GETITEMRECT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
    WindowTest::ClickAt(ListWindow(), item.left + 10, (item.top + item.bottom) / 2);
}

// As at start: no row has the keyboard's focus either.
void ForgetFocusedRow() {
    LVITEMW item{};
    item.stateMask = LVIS_FOCUSED;
    SendMessageW(ListWindow(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(&item));
}

void ClickBelowTheRows() {
    RECT client{};
    GetClientRect(ListWindow(), &client);
    WindowTest::ClickAt(ListWindow(), 20, client.bottom - 8);
}

class GameChoiceTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        AppTest::PlaceCatalogue(FourGames());
        AppTest::StartProgramQuickly();
    }
    static void TearDownTestSuite() { AppTest::StopProgram(); }
    void SetUp() override {
        ShowStep1();
        ListSetCurrentItem(GameList, -1);
        AppTest::StartSessionAfterStartUp();
        WindowTest::Messages().clear();
    }
};

TEST_F(GameChoiceTest, ClickBelowTheRowsKeepsTheChosenGameForStepThree) {
    ClickRow(2);
    ASSERT_EQ(Session().shown.game, kNames[2]);
    ClickBelowTheRows();
    EXPECT_EQ(ListGetCurrentItem(GameList), 2);
    EXPECT_TRUE(Session().GameChosen);
    // Step three as after a detection, judging the game the player chose.
    Session().ConfigDetected = true;
    WindowTest::Click(GetControlHandle(Step3Button));
    EXPECT_TRUE(WindowTest::Messages().empty());
    EXPECT_TRUE(IsControlVisible(VerdictLabel));
    EXPECT_EQ(Session().shown.game, kNames[2]);
}

TEST_F(GameChoiceTest, ClickBelowTheRowsChoosesNothingWhenNothingWasChosen) {
    ClickBelowTheRows();
    EXPECT_EQ(ListGetCurrentItem(GameList), -1);
    EXPECT_FALSE(Session().GameChosen);
    EXPECT_FALSE(Session().shown.shown);
    WindowTest::Click(GetControlHandle(Step2Button));
    ASSERT_EQ(WindowTest::Messages().size(), 1u);
    EXPECT_EQ(WindowTest::Messages()[0].text, "请您先选择游戏！");
    EXPECT_TRUE(IsControlVisible(GameList));
}

// The keys move the selection in the list that has the focus; the row they
// leave selected is chosen and judged, as a click on it would be.
TEST_F(GameChoiceTest, KeysChooseTheRowTheySelect) {
    struct Case {
        const char* what;
        int from;  // the row selected before, -1 for none
        std::initializer_list<UINT> keys;
        int chosen;
    } cases[] = {
        {"Down three times from none", -1, {VK_DOWN, VK_DOWN, VK_DOWN}, 2},
        {"Up", 3, {VK_UP}, 2},
        {"Home", 3, {VK_HOME}, 0},
        {"End", 0, {VK_END}, 3},
        {"a typed letter", 0, {'T'}, 3},
        {"Page Down", 0, {VK_NEXT}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListSetCurrentItem(GameList, c.from);
        if (c.from < 0) ForgetFocusedRow();
        AppTest::StartSessionAfterStartUp();
        SetFocus(ListWindow());
        for (UINT key : c.keys) WindowTest::PressKey(ListWindow(), key);
        ASSERT_EQ(ListGetCurrentItem(GameList), c.chosen);
        EXPECT_TRUE(Session().GameChosen);
        EXPECT_EQ(Session().shown.game, kNames[c.chosen]);
    }
    // Chosen by the keys, step two goes ahead.
    WindowTest::Messages().clear();
    WindowTest::Click(GetControlHandle(Step2Button));
    EXPECT_TRUE(WindowTest::Messages().empty());
    EXPECT_TRUE(Session().ConfigDetected);
    AppTest::EndScanWindow();
}

// The names stay under their heading, drawn in the page's picture; the
// types take the rest of the list's width, up to where a scroll bar goes,
// beside the outcomes' column where a detection has added it.
TEST_F(GameChoiceTest, ColumnsTakeTheListsWidth) {
    HWND list = ListWindow();
    RECT client{};
    GetClientRect(list, &client);
    const int scrollBar = (GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL)
                              ? 0
                              : win::SystemMetricForDpi(SM_CXVSCROLL, 96);
    const auto width = [list](int column) {
        return static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
    };
    const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    int all = 0;
    for (int column = 0; column < columns; ++column) all += width(column);
    EXPECT_EQ(width(0), 150);
    EXPECT_EQ(all, client.right - scrollBar) << columns << " columns";
}

}  // namespace
