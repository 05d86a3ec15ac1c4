// The real program, started as its own process in a directory of its own and
// watched from outside: the splash, the main window after about three
// seconds, the close button; the refusal to start without a catalogue; folder
// and file names the ANSI code page cannot spell; catalogues with faults.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue_writer.h"
#include "catalogue/stored_text.h"
#include "outside/driver/program_driver.h"
#include "outside/driver/window_finder.h"
#include "vantrel_version.h"
#include "win/program_path.h"

namespace {

constexpr char kMainTitle[] = VANTREL_PRODUCT_NAME " V" VANTREL_VERSION;

struct Observation {
    DWORD splashSeenAt = 0;  // ms after start; 0 = never
    HWND splash = nullptr;
    DWORD mainVisibleAt = 0;
    DWORD errorBoxAt = 0;
    HWND main = nullptr;
    HWND errorBox = nullptr;
    HWND noticeBox = nullptr;  // captioned 提示
    bool mainEverVisible = false;
};

enum class Database { Missing, Good, Truncated };

Catalogue::CatalogueRecord Game(const char* name, int cpu, int disk) {
    return {{Catalogue::StoredTextField(name), Catalogue::StoredTextField("竞技"),
             Catalogue::Int32Field(cpu), Catalogue::Int32Field(1), Catalogue::Int32Field(0),
             Catalogue::Int32Field(disk)}};
}

std::optional<std::string> CatalogueBytes(Database database) {
    if (database == Database::Missing) return std::nullopt;
    std::vector<Catalogue::CatalogueRecord> records = {
        {{Catalogue::StoredTextField("英雄联盟"), Catalogue::StoredTextField("竞技"),
          Catalogue::Int32Field(2000), Catalogue::Int32Field(2048), Catalogue::Int32Field(256),
          Catalogue::Int32Field(8)}}};
    std::string bytes = *Catalogue::EncodeCatalogue(records);
    if (database == Database::Truncated) bytes.resize(bytes.size() - 6);
    return bytes;
}

class Program {
  public:
    // Copies the program into a fresh directory under the name asked for,
    // with the catalogue asked for (none when empty). Wide names, as a
    // player's folders may hold characters the ANSI code page lacks.
    Program(const std::wstring& folder, const std::optional<std::string>& catalogue,
            const std::wstring& exeName = L"VantrelCheck.exe") {
        const std::wstring here = win::ProgramDirectory();
        dir_ = here + L"\\" + folder;
        CreateDirectoryW(dir_.c_str(), nullptr);
        const std::wstring exe = dir_ + L"\\" + exeName;
        EXPECT_TRUE(
            CopyFileW((here + L"\\..\\..\\bin\\VantrelCheck.exe").c_str(), exe.c_str(), FALSE))
            << "the program must be built beside the tests";
        const std::wstring path = dir_ + L"\\database.dat";
        DeleteFileW(path.c_str());
        if (catalogue) {
            HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
            DWORD written = 0;
            WriteFile(file, catalogue->data(), static_cast<DWORD>(catalogue->size()), &written,
                      nullptr);
            CloseHandle(file);
        }
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring commandLine = L"\"" + exe + L"\"";
        EXPECT_TRUE(CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, dir_.c_str(), &startup, &process_));
        start_ = GetTickCount();
    }
    Program(const std::wstring& folder, Database database)
        : Program(folder, CatalogueBytes(database)) {}
    ~Program() {
        if (process_.hProcess) {
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(process_.hProcess, 99);
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
    }

    // Watches the program's windows until `done` holds or the time is up.
    template <typename Done>
    Observation Watch(Done done, DWORD limitMs) {
        Observation seen;
        while (GetTickCount() - start_ < limitMs) {
            const DWORD now = GetTickCount() - start_;
            // Known by title and by kind, whatever the display's scale makes
            // of their sizes.
            const HWND otherForm = ProgramDriver::ShownOtherForm(process_.dwProcessId);
            for (const auto& w : WindowFinder::TopLevelWindows(process_.dwProcessId)) {
                if (!w.visible) continue;
                if (w.title == kMainTitle) {
                    seen.main = w.hwnd;
                    seen.mainEverVisible = true;
                    if (!seen.mainVisibleAt) seen.mainVisibleAt = now;
                } else if (w.hwnd == otherForm) {
                    if (!seen.splashSeenAt) seen.splashSeenAt = now;
                    seen.splash = w.hwnd;
                } else if (w.className == "#32770" && w.title == "错误") {
                    seen.errorBox = w.hwnd;
                    if (!seen.errorBoxAt) seen.errorBoxAt = now;
                } else if (w.className == "#32770" && w.title == "提示") {
                    seen.noticeBox = w.hwnd;
                }
            }
            if (done(seen)) break;
            Sleep(50);
        }
        return seen;
    }

    DWORD Pid() const { return process_.dwProcessId; }

    // The exit code once the process has ended, or -1 if it is still running.
    int ExitCode(DWORD waitMs) {
        if (WaitForSingleObject(process_.hProcess, waitMs) != WAIT_OBJECT_0) return -1;
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return static_cast<int>(code);
    }

  private:
    std::wstring dir_;
    PROCESS_INFORMATION process_{};
    DWORD start_ = 0;
};

// The text and the OK button of a message box of another process.
struct MessageBoxSeen {
    std::string text;
    HWND ok = nullptr;
};

MessageBoxSeen ReadMessageBox(HWND box) {
    MessageBoxSeen seen;
    for (HWND child : WindowFinder::Children(box)) {
        const std::string cls = WindowFinder::ClassOf(child);
        if (cls == "Static" && !WindowFinder::TextOf(child).empty())
            seen.text = WindowFinder::TextOf(child);
        if (cls == "Button") seen.ok = child;
    }
    return seen;
}

// OK pressed, the program is watched until it has ended: with code 0 and the
// main window never shown.
void ExpectEndsAfterOk(Program& program, const MessageBoxSeen& box, const Observation& seen) {
    ASSERT_NE(box.ok, nullptr);
    WindowFinder::PressButton(box.ok);
    Observation after =
        program.Watch([&program](const Observation&) { return program.ExitCode(0) != -1; }, 30000);
    EXPECT_EQ(program.ExitCode(0), 0);
    EXPECT_FALSE(seen.mainEverVisible || after.mainEverVisible);
}

TEST(EndToEnd, SplashThenMainWindowThenCloseButtonEndsWithCodeZero) {
    Program program(L"with-catalogue", Database::Good);
    Observation seen = program.Watch([](const Observation& o) { return o.main != nullptr; }, 20000);
    ASSERT_NE(seen.main, nullptr) << "the main window never became visible";
    EXPECT_NE(seen.splashSeenAt, 0u) << "no splash was seen";
    EXPECT_LT(seen.splashSeenAt, seen.mainVisibleAt);
    // The splash checks for the catalogue three seconds after it appears.
    EXPECT_GE(seen.mainVisibleAt - seen.splashSeenAt, 2500u);
    EXPECT_EQ(seen.errorBox, nullptr);

    // Half a second on, the splash is gone and the main window stays.
    Sleep(500);
    EXPECT_EQ(ProgramDriver::ShownOtherForm(program.Pid()), nullptr) << "the splash is still shown";
    EXPECT_TRUE(IsWindowVisible(seen.main));

    HWND close = ProgramDriver::ControlOf(seen.main, kCloseButton);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(WindowFinder::ClassOf(close), "Button");
    WindowFinder::PressButton(close);
    EXPECT_EQ(program.ExitCode(10000), 0);
}

TEST(EndToEnd, WithoutCatalogueTheMessageShowsAndTheProgramEndsWithoutMainWindow) {
    Program program(L"without-catalogue", Database::Missing);
    Observation seen =
        program.Watch([](const Observation& o) { return o.errorBox != nullptr; }, 20000);
    ASSERT_NE(seen.errorBox, nullptr) << "no message box captioned 错误 appeared";
    EXPECT_NE(seen.splashSeenAt, 0u) << "no splash was seen";
    EXPECT_GE(seen.errorBoxAt - seen.splashSeenAt, 2500u);

    const MessageBoxSeen box = ReadMessageBox(seen.errorBox);
    EXPECT_EQ(box.text, "未找到游戏数据库！");
    ExpectEndsAfterOk(program, box, seen);
}

// Escape on the splash runs the catalogue check at once instead of leaving a
// hidden main window behind.
TEST(EndToEnd, EscapeOnTheSplashRunsTheCatalogueCheckAtOnce) {
    Program program(L"splash-escaped", Database::Good);
    Observation seen =
        program.Watch([](const Observation& o) { return o.splash != nullptr; }, 20000);
    ASSERT_NE(seen.splash, nullptr) << "no splash was seen";
    PostMessageW(seen.splash, WM_KEYDOWN, VK_ESCAPE, 1);
    Observation after =
        program.Watch([](const Observation& o) { return o.main != nullptr; }, 20000);
    ASSERT_NE(after.main, nullptr) << "the main window never became visible";
    // Well before the splash's own three-second check would have come.
    EXPECT_LT(after.mainVisibleAt - seen.splashSeenAt, 2500u);
    EXPECT_EQ(after.errorBox, nullptr);
    WindowFinder::PressButton(ProgramDriver::ControlOf(after.main, kCloseButton));
    EXPECT_EQ(program.ExitCode(10000), 0);
}

// Alt+F4 and the taskbar's Close reach the splash as WM_CLOSE: the player
// means to quit, and the program ends without showing its main window.
TEST(EndToEnd, ClosingTheSplashEndsTheProgram) {
    Program program(L"splash-closed", Database::Good);
    Observation seen =
        program.Watch([](const Observation& o) { return o.splash != nullptr; }, 20000);
    ASSERT_NE(seen.splash, nullptr) << "no splash was seen";
    PostMessageW(seen.splash, WM_CLOSE, 0, 0);
    // Before the splash's own check would show the main window; a program
    // that shows it runs on.
    EXPECT_EQ(program.ExitCode(2500), 0) << "the program did not end at once";
}

TEST(EndToEnd, ATruncatedCatalogueIsReportedAndTheProgramEndsWithoutMainWindow) {
    Program program(L"truncated-catalogue", Database::Truncated);
    Observation seen =
        program.Watch([](const Observation& o) { return o.errorBox != nullptr; }, 20000);
    ASSERT_NE(seen.errorBox, nullptr) << "no message box captioned 错误 appeared";

    const MessageBoxSeen box = ReadMessageBox(seen.errorBox);
    EXPECT_EQ(box.text.rfind("无法读取游戏数据库 database.dat：", 0), 0u) << box.text;
    ExpectEndsAfterOk(program, box, seen);
}

// The catalogue is found beside the program whatever its folder and file are
// called: 한 of a Korean folder has no GBK code, and 運 is DF 5C in GBK, whose
// second byte a byte-wise search takes for a backslash.
TEST(EndToEnd, TheCatalogueIsFoundFromFoldersAndNamesTheAnsiCodePageCannotSpell) {
    const struct {
        const wchar_t* folder;
        const wchar_t* exe;
    } cases[] = {
        {L"한글 폴더", L"VantrelCheck.exe"},
        {L"運行檢測", L"運行檢測.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        Program program(c.folder, CatalogueBytes(Database::Good), c.exe);
        Observation seen = program.Watch(
            [](const Observation& o) { return o.main != nullptr || o.errorBox != nullptr; }, 20000);
        if (seen.errorBox) ADD_FAILURE() << ReadMessageBox(seen.errorBox).text;
        ASSERT_NE(seen.main, nullptr) << "the main window never became visible";
        WindowFinder::PressButton(ProgramDriver::ControlOf(seen.main, kCloseButton));
        EXPECT_EQ(program.ExitCode(10000), 0);
    }
}

// Letters of the English alphabet outside "database.dat", the file's name;
// GBK characters are stepped over whole, as their second bytes may be letters.
bool HasEnglishBesidesTheFileName(std::string gbk) {
    for (std::size_t at; (at = gbk.find("database.dat")) != std::string::npos;) gbk.erase(at, 12);
    for (std::size_t i = 0; i < gbk.size(); ++i) {
        const auto c = static_cast<unsigned char>(gbk[i]);
        if (c >= 0x80)
            ++i;
        else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')
            return true;
    }
    return false;
}

TEST(EndToEnd, AnUnreadableCatalogueIsReportedInChineseOnceHoweverOftenEscapeIsPressed) {
    Program program(L"wrong-magic", std::string("this is not a catalogue at all"));
    Observation seen =
        program.Watch([](const Observation& o) { return o.splash != nullptr; }, 20000);
    ASSERT_NE(seen.splash, nullptr) << "no splash was seen";
    // Escape twice, the second while the first one's message is open.
    PostMessageW(seen.splash, WM_KEYDOWN, VK_ESCAPE, 1);
    seen = program.Watch([](const Observation& o) { return o.errorBox != nullptr; }, 20000);
    ASSERT_NE(seen.errorBox, nullptr) << "no message box captioned 错误 appeared";
    PostMessageW(seen.splash, WM_KEYDOWN, VK_ESCAPE, 1);
    Sleep(1500);
    int errorBoxes = 0;
    for (const auto& w : WindowFinder::TopLevelWindows(program.Pid()))
        if (w.visible && w.className == "#32770") ++errorBoxes;
    EXPECT_EQ(errorBoxes, 1);

    const MessageBoxSeen box = ReadMessageBox(seen.errorBox);
    EXPECT_EQ(box.text.rfind("无法读取游戏数据库 database.dat：", 0), 0u) << box.text;
    EXPECT_NE(box.text.find("详细信息："), std::string::npos) << box.text;
    EXPECT_FALSE(HasEnglishBesidesTheFileName(box.text)) << box.text;
    ExpectEndsAfterOk(program, box, seen);
}

// Records that are not games are left out with one notice; the main window
// follows it and the other games reach their verdicts. A search that finds
// nothing chooses nothing.
TEST(EndToEnd, ACatalogueWithBadRecordsShowsANoticeThenTheMainWindowAndItsOtherGames) {
    using namespace Catalogue;
    const std::vector<CatalogueRecord> records = {
        Game("英雄联盟", 0, 0),
        {{StoredTextField("Quake"), StoredTextField("射击"), Int32Field(1), Int32Field(1),
          StoredTextField("高"), Int32Field(1)}},
        {{Int32Field(9), StoredTextField("射击")}},
        Game("模拟人生", 0, 2000000000),
    };
    Program program(L"bad-records", EncodeCatalogue(records).value());
    Observation seen = program.Watch(
        [](const Observation& o) { return o.noticeBox != nullptr || o.main != nullptr; }, 20000);
    ASSERT_NE(seen.noticeBox, nullptr) << "no notice captioned 提示 appeared";
    EXPECT_FALSE(seen.mainEverVisible) << "the notice comes before the main window";
    const MessageBoxSeen notice = ReadMessageBox(seen.noticeBox);
    EXPECT_EQ(
        notice.text,
        "游戏数据库 database.dat 中有 2 条记录无法读取，这些游戏没有列出，其余游戏可以照常检测。"
        "\n第一条是第 2 条记录“Quake”：显存要求（第 5 个字段）应为数值，却是文字。");
    ASSERT_NE(notice.ok, nullptr);
    WindowFinder::PressButton(notice.ok);
    seen = program.Watch([](const Observation& o) { return o.main != nullptr; }, 20000);
    ASSERT_NE(seen.main, nullptr) << "the main window never became visible";

    using namespace ProgramDriver;
    ProgramDriver::Outcome outcome = Search(seen.main, "x");
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.error, "没有找到包含“x”的游戏。");
    outcome = Step(seen.main, 2);
    EXPECT_EQ(outcome.error, "请您先选择游戏！");

    const struct {
        const char* search;
        const char* verdict;
    } games[] = {
        {"模拟", "对不起，您的配置无法运行模拟人生！"},
        {"英雄", "恭喜您，您的配置可以流畅运行英雄联盟！"},
    };
    for (const auto& game : games) {
        SCOPED_TRACE(game.search);
        for (int step : {1, 0, 2, 3}) {  // 0: the search
            outcome = step == 0 ? Search(seen.main, game.search) : Step(seen.main, step);
            ASSERT_TRUE(outcome.done) << outcome.error;
        }
        EXPECT_EQ(TextAt(seen.main, kVerdictLabel), game.verdict);
    }
    EXPECT_EQ(program.ExitCode(0), -1) << "the program must still run";
    WindowFinder::PressButton(ProgramDriver::ControlOf(seen.main, kCloseButton));
    EXPECT_EQ(program.ExitCode(10000), 0);
}

// With no game in the list, step two stays refused.
TEST(EndToEnd, AnEmptyCatalogueRefusesStepTwo) {
    Program program(L"empty-catalogue",
                    Catalogue::EncodeCatalogue(std::vector<Catalogue::CatalogueRecord>{}).value());
    HWND main = nullptr;
    program.Watch(
        [&main](const Observation& o) {
            main = o.main;
            return o.main != nullptr;
        },
        20000);
    ASSERT_NE(main, nullptr) << "the main window never became visible";
    ProgramDriver::Outcome outcome = ProgramDriver::Search(main, "");
    EXPECT_TRUE(outcome.done) << outcome.error;
    outcome = ProgramDriver::Step(main, 2);
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.error, "请您先选择游戏！");
    outcome = ProgramDriver::Step(main, 3);
    EXPECT_EQ(outcome.error, "请您先检测配置！");
    WindowFinder::PressButton(ProgramDriver::ControlOf(main, kCloseButton));
    EXPECT_EQ(program.ExitCode(10000), 0);
}

}  // namespace
