#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/check_session.h"
#include "app/game_list.h"
#include "app/main_window_controls.h"
#include "app/steps.h"
#include "app/tests/app_fixture.h"
#include "base/fatal.h"
#include "catalogue/catalogue_writer.h"
#include "catalogue/stored_text.h"
#include "runtime/tests/exit_report.h"
#include "runtime/tests/window_test_support.h"
#include "runtime/window_runtime.h"
#include "win/text.h"

namespace {

using namespace Catalogue;
using namespace WindowRuntime;

CatalogueRecord Game(const char* name, const char* type, int cpu = 1000, int memory = 512,
                     int video = 128, int disk = 5) {
    return {{StoredTextField(name), StoredTextField(type), Int32Field(cpu), Int32Field(memory),
             Int32Field(video), Int32Field(disk)}};
}

std::string Encode(const std::vector<CatalogueRecord>& records) {
    return EncodeCatalogue(records).value();
}

HWND ListWindow() {
    return GetControlHandle(GameList);
}

RECT ItemRect(int index) {
    RECT rect{};
    rect.left = LVIR_BOUNDS;
    SendMessageW(ListWindow(), LVM_GETITEMRECT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&rect));
    return rect;
}

void ClickItem(int index) {
    const RECT item = ItemRect(index);
    WindowTest::ClickAt(ListWindow(), item.left + 10, (item.top + item.bottom) / 2);
}

bool ItemIsInView(int index) {
    const int top = static_cast<int>(SendMessageW(ListWindow(), LVM_GETTOPINDEX, 0, 0));
    const int perPage = static_cast<int>(SendMessageW(ListWindow(), LVM_GETCOUNTPERPAGE, 0, 0));
    return index >= top && index < top + perPage;
}

void Search(const std::string& text) {
    SetControlText(SearchBox, text);
    WindowTest::Click(GetControlHandle(SearchButton));
}

// GBK second bytes in the ASCII letter range: 寃 8C 77 'w', 學 8C 57 'W',
// 時 95 72 'r'; 聲 is C2 95, its second byte the first byte of 時.
constexpr int kFillerCount = 20;
std::vector<CatalogueRecord> SearchCatalogue() {
    std::vector<CatalogueRecord> records = {
        Game("寃案", "冒险"),     Game("學園Online", "角色扮演"),
        Game("聲Race", "竞速"),   Game("Warcraft III", "即时战略", 2000, 1024, 256, 10),
        Game("三國時代", "策略"), Game("WARCRAFT 3 Reforged", "即时战略"),
    };
    for (int i = 1; i <= kFillerCount; ++i)
        records.push_back(Game(("棋牌 " + std::to_string(i)).c_str(), "休闲", 0, 0, 0, 0));
    records.push_back(Game("Zuma祖玛", "休闲"));
    return records;
}

class GameListWindowTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        AppTest::PlaceCatalogue(Encode(SearchCatalogue()));
        AppTest::StartProgramQuickly();
    }
    static void TearDownTestSuite() { AppTest::StopProgram(); }
    void SetUp() override {
        AppTest::StartSessionAfterStartUp();
        ShowStep1();
        // Every test finds the first items where a click reaches them.
        ListEnsureVisible(GameList, 0);
    }
};

TEST_F(GameListWindowTest, HoldsOneItemPerRecordInFileOrder) {
    const std::vector<CatalogueRecord> records = SearchCatalogue();
    ASSERT_EQ(ListGetItemCount(GameList), static_cast<int>(records.size()));
    for (int i = 0; i < static_cast<int>(records.size()); ++i) {
        EXPECT_EQ(ListGetItemText(GameList, i, 0), win::GbkToUtf8(records[i].fields[0].text));
        EXPECT_EQ(ListGetItemText(GameList, i, 1), win::GbkToUtf8(records[i].fields[1].text));
        EXPECT_EQ(ListGetItemData(GameList, i), i + 1);
    }
}

TEST_F(GameListWindowTest, SearchSelectsTheFirstNameContainingTheText) {
    const int last = ListGetItemCount(GameList) - 1;
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"warcraft", 3},              // also in item 5: the one nearest the top wins
        {"WARCRAFT 3", 5}, {"w", 3},  // not 寃 or 學, whose second bytes are 'w' and 'W'
        {"學", 1},                    // not 寃, whose second byte differs only in case
        {"時", 4},                    // not across the end of 聲 in 聲Race
        {"r", 2},                     // "Race", not the second byte of 時 or of 寃
        {"國時", 4},       {"zuma祖", last}, {"棋牌 2", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ListSetCurrentItem(GameList, 10);  // somewhere else first
        Session().GameChosen = false;
        Search(c.text);
        EXPECT_EQ(ListGetCurrentItem(GameList), c.expected);
        EXPECT_TRUE(ItemIsInView(c.expected));
        EXPECT_EQ(GetFocus(), ListWindow());
        EXPECT_TRUE(Session().GameChosen);
    }
}

// Choosing the first game instead would give the verdict for a game the
// player never asked about.
TEST_F(GameListWindowTest, NoMatchKeepsTheSelectionChoosesNothingAndSaysSo) {
    const int last = ListGetItemCount(GameList) - 1;
    for (const char* text : {"不存在的游戏", "x"}) {
        SCOPED_TRACE(text);
        Search("zuma");
        ASSERT_EQ(ListGetCurrentItem(GameList), last);
        Session().GameChosen = false;
        WindowTest::Messages().clear();
        Search(text);
        EXPECT_EQ(ListGetCurrentItem(GameList), last);
        EXPECT_TRUE(ItemIsInView(last));
        EXPECT_FALSE(Session().GameChosen);
        ASSERT_EQ(WindowTest::Messages().size(), 1u);
        EXPECT_EQ(WindowTest::Messages()[0].text,
                  std::string("没有找到包含“") + text + "”的游戏。");
        EXPECT_EQ(WindowTest::Messages()[0].caption, "错误");
    }
    // Nothing chosen: step two is still refused.
    WindowTest::Click(GetControlHandle(Step2Button));
    ASSERT_EQ(WindowTest::Messages().size(), 2u);
    EXPECT_EQ(WindowTest::Messages()[1].text, "请您先选择游戏！");
    EXPECT_TRUE(IsControlVisible(GameList));
}

TEST_F(GameListWindowTest, EmptySearchOnlyAllowsStepTwo) {
    ListSetCurrentItem(GameList, 4);
    Search("");
    EXPECT_TRUE(Session().GameChosen);
    EXPECT_EQ(ListGetCurrentItem(GameList), 4);
    EXPECT_NE(GetFocus(), ListWindow());
}

TEST_F(GameListWindowTest, ClickEvaluatesTheClickedGame) {
    Session().profile.cpuMhz = 2000;
    Session().profile.memoryMb = 1024;
    Session().profile.videoMemoryMb = 256;
    Session().profile.diskFreeGb = 9;
    ClickItem(3);
    EXPECT_EQ(ListGetCurrentItem(GameList), 3);
    EXPECT_TRUE(Session().GameChosen);
    EXPECT_EQ(Session().requirements.cpuMhz, 2000);
    EXPECT_EQ(Session().requirements.diskGb, 10);
    EXPECT_EQ(GetControlText(VerdictLabel), "对不起，您的配置无法运行Warcraft III！");
    EXPECT_EQ(GetControlText(DiskResultLabel).rfind("磁盘空间检测未通过！ ", 0), 0u);
    EXPECT_EQ(GetControlText(CpuResultLabel).rfind("CPU检测通过！ ", 0), 0u);
    // Evaluated on the hidden step-three page; the page does not change.
    EXPECT_TRUE(IsControlVisible(GameList));
    EXPECT_FALSE(IsControlVisible(VerdictLabel));
}

TEST_F(GameListWindowTest, DoubleClickEvaluatesAndGoesToStepTwo) {
    const RECT item = ItemRect(1);
    WindowTest::DoubleClickAt(ListWindow(), item.left + 10, (item.top + item.bottom) / 2);
    EXPECT_TRUE(Session().GameChosen);
    EXPECT_TRUE(Session().ConfigDetected);
    EXPECT_EQ(GetControlText(VerdictLabel), "对不起，您的配置无法运行學園Online！");
    EXPECT_FALSE(IsControlVisible(GameList));
    EXPECT_TRUE(IsControlVisible(CpuInfoLabel));
    AppTest::EndScanWindow();
}

// Requirements as every stored number type holds them, and as 32-bit
// integers of the same values.
std::vector<CatalogueRecord> StoredTypesCatalogue(bool allInt32) {
    if (allInt32)
        return {Game("暗黑破坏神II", "动作角色扮演", 233, 512, 64, 2),
                Game("Need for Speed 极品飞车", "竞速", 2400, 2048, 256, 30),
                Game("三國志11", "策略", 2500, 1024, 128, 5)};
    return {
        {{StoredTextField("暗黑破坏神II"), StoredTextField("动作角色扮演"), ByteField(233),
          Int16Field(512), Int32Field(64), Int64Field(2)}},
        {{StoredTextField("Need for Speed 极品飞车"), StoredTextField("竞速"),
          Float32Field(2400.5f), Float64Field(2048.99), Int64Field(0x100000100LL), ByteField(30)}},
        {{StoredTextField("三國志11"), StoredTextField("策略"), Int16Field(2500),
          Float32Field(1024.0f), Float64Field(128.7), Int16Field(5)}},
    };
}

struct Row {
    std::string name, type, verdict;
    std::int32_t data;
    std::uint32_t color;
    bool operator==(const Row&) const = default;
};

Row ShownVerdict(int index) {
    return {ListGetItemText(GameList, index, 0), ListGetItemText(GameList, index, 1),
            GetControlText(VerdictLabel), ListGetItemData(GameList, index),
            GetLabelTextColor(VerdictLabel)};
}

// The list and the verdict of a click on each item, on a fixed computer; then
// the verdict of a click on the empty area below the last item, which keeps
// the game chosen last.
std::vector<Row> ListAndVerdicts(bool allInt32) {
    AppTest::PlaceCatalogue(Encode(StoredTypesCatalogue(allInt32)));
    AppTest::StartProgramQuickly();
    Session().profile.cpuMhz = 2000;
    Session().profile.memoryMb = 1024;
    Session().profile.videoMemoryMb = 200;
    Session().profile.diskFreeGb = 20;
    std::vector<Row> rows;
    const int count = ListGetItemCount(GameList);
    for (int i = 0; i < count; ++i) {
        ClickItem(i);
        EXPECT_EQ(ListGetCurrentItem(GameList), i);
        rows.push_back(ShownVerdict(i));
    }
    const RECT last = ItemRect(count - 1);
    WindowTest::ClickAt(ListWindow(), last.left + 10, last.bottom + 30);
    EXPECT_EQ(ListGetCurrentItem(GameList), count - 1);
    rows.push_back(ShownVerdict(count - 1));
    AppTest::StopProgram();
    return rows;
}

TEST(GameListStoredTypesTest, EveryNumberTypeGivesTheSameListAndVerdicts) {
    const std::vector<Row> expected = {
        {"暗黑破坏神II", "动作角色扮演", "恭喜您，您的配置可以流畅运行暗黑破坏神II！", 1, 65280},
        {"Need for Speed 极品飞车", "竞速", "对不起，您的配置无法运行Need for Speed 极品飞车！", 2,
         255},
        {"三國志11", "策略", "对不起，您的配置可能无法流畅运行三國志11！", 3, 33023},
        {"三國志11", "策略", "对不起，您的配置可能无法流畅运行三國志11！", 3, 33023},
    };
    EXPECT_EQ(ListAndVerdicts(true), expected);
    EXPECT_EQ(ListAndVerdicts(false), expected);
}

// A requirement the program rounds up or holds at the range's end is said
// once at start; the game stays listed.
TEST(GameListStoredTypesTest, RequirementsComparedOtherwiseThanStoredAreSaidAtStart) {
    for (const bool allInt32 : {true, false}) {
        AppTest::PlaceCatalogue(Encode(StoredTypesCatalogue(allInt32)));
        WindowTest::Messages().clear();
        AppTest::StartProgramQuickly();
        EXPECT_EQ(ListGetItemCount(GameList), 3);
        if (allInt32) {
            EXPECT_EQ(WindowTest::Messages().size(), 0u);
        } else {
            EXPECT_EQ(WindowTest::Messages().size(), 1u);
            WindowTest::Messages().resize(1);
            EXPECT_EQ(WindowTest::Messages()[0].text,
                      "游戏数据库 database.dat 中有 2 个游戏的配置要求超出范围或带有小数，"
                      "程序按不低于原值的整数比较，这些游戏照常列出。\n"
                      "第一个是第 2 条记录“Need for Speed 极品飞车”的处理器要求为 2400.5，按 2401 "
                      "比较。");
            EXPECT_EQ(WindowTest::Messages()[0].caption, "提示");
        }
        AppTest::StopProgram();
    }
}

// An empty list offers no game: neither the search nor a click chooses one,
// so step two is refused instead of leading to a verdict for no game.
TEST(GameListEmptyCatalogueTest, NothingCanBeChosenSoStepTwoIsRefused) {
    AppTest::PlaceCatalogue(Encode({}));
    AppTest::StartProgramQuickly();
    EXPECT_EQ(ListGetItemCount(GameList), 0);
    WindowTest::Messages().clear();
    Search("");
    Search("a");
    EXPECT_EQ(ListGetCurrentItem(GameList), -1);
    WindowTest::ClickAt(ListWindow(), 20, 20);
    EXPECT_FALSE(Session().GameChosen);
    WindowTest::Click(GetControlHandle(Step2Button));
    ASSERT_EQ(WindowTest::Messages().size(), 2u);
    EXPECT_EQ(WindowTest::Messages()[0].text, "没有找到包含“a”的游戏。");
    EXPECT_EQ(WindowTest::Messages()[1].text, "请您先选择游戏！");
    EXPECT_FALSE(Session().ConfigDetected);
    EXPECT_TRUE(IsControlVisible(GameList));
    EXPECT_EQ(GetControlText(VerdictLabel), "检测报告");
    AppTest::StopProgram();
}

// Records that are not games are left out of the list, with one notice
// before the main window shows; every listed game keeps its own record, also
// when the first record is one of those left out.
TEST(GameListLeftOutRecordsTest, OnlyGamesAreListedAndEachReachesItsOwnVerdict) {
    const std::vector<CatalogueRecord> records = {
        {{Int32Field(1), StoredTextField("射击"), Int32Field(1), Int32Field(1), Int32Field(1),
          Int32Field(1)}},
        Game("Doom", "射击", 100, 100, 100, 1),
        {{StoredTextField("Quake"), StoredTextField("射击"), Int32Field(1), Int32Field(1),
          Int32Field(1)}},
        Game("Unreal", "射击", 3000, 100, 100, 1),
        {{StoredTextField("Hexen"), StoredTextField("动作"), Int32Field(1), Int32Field(1),
          StoredTextField("高"), Int32Field(1)}},
        Game("Heretic", "动作", 100, 100, 100, 50),
    };
    AppTest::PlaceCatalogue(Encode(records));
    WindowTest::Messages().clear();
    AppTest::StartProgramQuickly();
    ASSERT_EQ(WindowTest::Messages().size(), 1u);
    EXPECT_EQ(
        WindowTest::Messages()[0].text,
        "游戏数据库 database.dat 中有 3 条记录无法读取，这些游戏没有列出，其余游戏可以照常检测。"
        "\n第一条是第 1 条记录：游戏名称（第 1 个字段）不是文字。");
    EXPECT_EQ(WindowTest::Messages()[0].caption, "提示");
    EXPECT_EQ(WindowTest::Messages()[0].flags, MB_ICONWARNING | MB_OK);
    ASSERT_TRUE(IsWindowVisible(GetControlHandle(MainWindow)));

    Session().profile = {2000, 1024, 256, 20, 2000, 1};
    const struct {
        const char* name;
        std::int32_t record;
        const char* verdict;
    } listed[] = {
        {"Doom", 2, "恭喜您，您的配置可以流畅运行Doom！"},
        {"Unreal", 4, "对不起，您的配置可能无法流畅运行Unreal！"},
        {"Heretic", 6, "对不起，您的配置无法运行Heretic！"},
    };
    ASSERT_EQ(ListGetItemCount(GameList), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(listed[i].name);
        EXPECT_EQ(ListGetItemText(GameList, i, 0), listed[i].name);
        EXPECT_EQ(ListGetItemData(GameList, i), listed[i].record);
        ClickItem(i);
        EXPECT_EQ(GetControlText(VerdictLabel), listed[i].verdict);
    }
    // A click below the rows keeps the game chosen last.
    const RECT last = ItemRect(2);
    WindowTest::ClickAt(ListWindow(), last.left + 10, last.bottom + 30);
    ASSERT_EQ(ListGetCurrentItem(GameList), 2);
    EXPECT_EQ(GetControlText(VerdictLabel), listed[2].verdict);
    // None selected and none chosen, as after an empty search at start: the
    // first listed game, not the unreadable record 1.
    ListSetCurrentItem(GameList, -1);
    Session().chosenRecord.reset();
    EvaluateSelectedGame();
    EXPECT_EQ(GetControlText(VerdictLabel), listed[0].verdict);
    EXPECT_EQ(WindowTest::Messages().size(), 1u);
    AppTest::StopProgram();
}

// A catalogue that is there but cannot be read never reaches the list: the
// splash's check reports it, with the reader's reason, and ends the program.
TEST(GameListDeathTest, AnUnreadableCatalogueIsReportedAtStartAndEndsTheProgram) {
    const std::string good = Encode({Game("Alpha", "动作"), Game("Beta", "策略")});
    std::string newerVersion = good;
    newerVersion[4] = 2;
    const struct {
        const char* fault;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"truncated", good.substr(0, good.size() - 5),
         "文件头（文件第 12 字节处）：文件头说记录共有 "},
        {"wrong magic", "this is not a catalogue at all",
         "文件头（文件第 0 字节处）：文件开头的标识不对，这不是游戏数据库文件"},
        {"unknown version", newerVersion, "文件头（文件第 4 字节处）：格式版本 2 不受支持"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                AppTest::PlaceCatalogue(c.bytes);
                AppTest::StartProgramQuickly();
                std::fprintf(stderr, "the program went on\n");
                std::_Exit(99);
            },
            testing::ExitedWithCode(0),
            ContainsBytes(std::string("MessageBox[错误|16]: 无法读取游戏数据库 database.dat：文件"
                                      "无法打开、已损坏，或不是本程序的游戏数据库。\n详细信息：") +
                          c.reason))
            << c.fault;
    }
}

}  // namespace
