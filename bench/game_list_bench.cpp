// Times the game list in the real main window under Wine: filling the list
// as the program does behind the splash and again on the shown window, a
// search for a name near the end and one click evaluation, each also as a
// ratio to a plain read of the catalogue file, and the steps a fill and a
// search are made of. Needs an X display. Not a test.
// Usage: game_list_bench [games]   (default 100000)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/check_session.h"
#include "app/game_list.h"
#include "app/main_window_controls.h"
#include "bench/bench_line.h"
#include "bench/best_time.h"
#include "catalogue/catalogue_path.h"
#include "catalogue/catalogue_writer.h"
#include "catalogue/name_match.h"
#include "catalogue/record_database.h"
#include "catalogue/stored_text.h"
#include "runtime/testing.h"
#include "runtime/window_runtime.h"
#include "win/gdi.h"

using namespace Catalogue;
using namespace WindowRuntime;

namespace {

const char* const kTitles[] = {"仙剑奇侠传", "Warcraft", "三國志Online", "极品飞车",
                               "魔兽世界",   "Zuma祖玛", "暗黑破坏神",   "學園Story"};

std::string GameName(int i) {
    return std::string(kTitles[i % 8]) + " " + std::to_string(i + 1);
}

std::string CatalogueBytes(int count) {
    std::vector<CatalogueRecord> records;
    records.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        records.push_back(
            {{StoredTextField(GameName(i)), StoredTextField("角色扮演"),
              Int32Field(1000 + i % 3000), Int16Field(static_cast<std::int16_t>(i % 4096)),
              Float32Field(256.0f), ByteField(static_cast<std::uint8_t>(i % 50))}});
    return EncodeCatalogue(records).value();
}

std::string CatalogueFilePath() {
    return GetRunDirectory() + "\\database.dat";
}

bool PlaceCatalogue(const std::string& bytes) {
    std::FILE* out = std::fopen(CatalogueFilePath().c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && written;
}

void EmptyList() {
    ListDeleteAll(GameList);
    ProcessPendingEvents();
}

// The fill on the shown window: the list learns the count and paints its
// first rows on the screen.
void FillAndShow() {
    // The program's start opens the catalogue once, behind the splash;
    // closed here, the fill opens it itself, so the figure holds the open.
    Session().catalogue.CloseDatabase();
    FillGameList();
    ProcessPendingEvents();
    UpdateWindow(GetControlHandle(GameList));
}

// The fill as the program does it: behind the splash, in the hidden main
// window, the list's first rows painted into the page kept for its showing.
void FillBehindTheSplash() {
    Session().catalogue.CloseDatabase();
    FillGameList();
    HWND list = GetControlHandle(GameList);
    RECT client{};
    GetClientRect(list, &client);
    const win::DibSection page(client.right, client.bottom);
    const win::MemoryDc dc(nullptr);
    const win::SelectedObject selected(dc.Get(), page.Get());
    SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.Get()),
                 PRF_CLIENT | PRF_ERASEBKGND);
}

void Row(const char* what, double ms, double baseline) {
    std::printf("%-46s %10.2f ms %10.1f x plain read\n", what, ms, ms / baseline);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 100000;
    Initialize();
    // Start-up as the program does it, on a small catalogue: the list is
    // filled again below, with each size timed on its own.
    if (!PlaceCatalogue(CatalogueBytes(10))) return 1;
    Testing::CreateStartupForm(MainWindow);
    const auto nothing = [] {};
    std::size_t sink = 0;

    const std::string bytes = CatalogueBytes(games);
    PlaceCatalogue(bytes);
    const int runs = 5;
    const double plainRead = BestMilliseconds(runs, nothing, [&] {
        std::FILE* in = std::fopen(CatalogueFilePath().c_str(), "rb");
        std::vector<char> buffer(bytes.size());
        sink += std::fread(buffer.data(), 1, buffer.size(), in);
        std::fclose(in);
    });
    std::printf("\n%d games, catalogue %zu bytes, best of %d runs:\n", games, bytes.size(), runs);
    Row("plain read of the file (baseline)", plainRead, plainRead);
    Row("OpenDatabase",
        BestMilliseconds(runs, nothing,
                         [] { RecordDatabase::Database().OpenDatabase(CatalogueFilePath()); }),
        plainRead);
    ShowWindow(GetControlHandle(MainWindow), SW_HIDE);
    const double fill = BestMilliseconds(runs, EmptyList, FillBehindTheSplash);
    Row("FillGameList behind the splash, first rows painted", fill, plainRead);
    ShowWindow(GetControlHandle(MainWindow), SW_SHOW);
    ProcessPendingEvents();
    const double fillShown = BestMilliseconds(runs, EmptyList, FillAndShow);
    Row("FillGameList on the shown window", fillShown, plainRead);
    Row("  OpenCatalogue",
        BestMilliseconds(runs, nothing, [] { OpenCatalogue(Session().catalogue); }), plainRead);
    // The rest of the fill with the catalogue open: the rows, and the list
    // told their count.
    Row("  FillGameList with the catalogue open",
        BestMilliseconds(runs, EmptyList, [] { FillGameList(); }), plainRead);
    Row("  the list's first paint",
        BestMilliseconds(
            runs,
            [] {
                EmptyList();
                FillGameList();
            },
            [] {
                ProcessPendingEvents();
                UpdateWindow(GetControlHandle(GameList));
            }),
        plainRead);
    FillAndShow();

    const int target = games - 10;
    const std::string wanted = GameName(target);
    SetControlText(SearchBox, wanted);
    // As the player searches: the list at its top, the name typed into the
    // search box, which has the focus.
    const auto toTop = [] {
        ListSetCurrentItem(GameList, 0);
        ListEnsureVisible(GameList, 0);
        FocusControl(SearchBox);
        ProcessPendingEvents();
    };
    const double search = BestMilliseconds(runs, toTop, [] {
        SearchGameList();
        ProcessPendingEvents();
    });
    const bool found = ListGetCurrentItem(GameList) == target;
    Row(found ? "SearchGameList, a name near the end" : "SearchGameList (WRONG ITEM)", search,
        plainRead);
    char what[96];
    std::snprintf(what, sizeof what,
                  "Game list filled with %d games behind the splash, first rows painted", games);
    PrintBenchLine("game_list_fill", fill, "ms", plainRead, what,
                   "plain read of the catalogue file");
    std::snprintf(what, sizeof what, "The same on the shown window, painted on the screen");
    PrintBenchLine("game_list_fill_shown", fillShown, "ms", plainRead, what,
                   "plain read of the catalogue file");
    if (found) {
        std::snprintf(what, sizeof what, "Search for a name near the end of %d games", games);
        PrintBenchLine("game_list_search", search, "ms", plainRead, what,
                       "plain read of the catalogue file");
    }
    // The search's scan: every row's name read from the catalogue and matched.
    Row("  ItemMatches over every row",
        BestMilliseconds(runs, nothing,
                         [&] {
                             for (int i = 0; i < games; ++i)
                                 sink += static_cast<std::size_t>(ItemMatches(i, 0, wanted));
                         }),
        plainRead);
    std::vector<std::string> names;
    for (int i = 0; i < games; ++i) names.push_back(GameName(i));
    Row("  NameContains over every name",
        BestMilliseconds(runs, nothing,
                         [&] {
                             for (const std::string& name : names)
                                 sink += NameContains(name, wanted);
                         }),
        plainRead);
    Row("  select, scroll to and focus the item",
        BestMilliseconds(runs, toTop,
                         [&] {
                             ListSetCurrentItem(GameList, target);
                             ListEnsureVisible(GameList, target);
                             FocusControl(GameList);
                             ProcessPendingEvents();
                         }),
        plainRead);
    Row("    ListSetCurrentItem",
        BestMilliseconds(runs, toTop,
                         [&] {
                             ListSetCurrentItem(GameList, target);
                             ProcessPendingEvents();
                         }),
        plainRead);
    Row("    ListEnsureVisible",
        BestMilliseconds(runs, toTop,
                         [&] {
                             ListEnsureVisible(GameList, target);
                             ProcessPendingEvents();
                         }),
        plainRead);
    Row("    FocusControl",
        BestMilliseconds(
            runs,
            [] {
                SetFocus(GetControlHandle(SearchBox));
                ProcessPendingEvents();
            },
            [] {
                FocusControl(GameList);
                ProcessPendingEvents();
            }),
        plainRead);
    Row("one click evaluation", BestMilliseconds(runs, nothing, [] { OnGameListClick(); }),
        plainRead);

    Testing::DestroyAllForms();
    std::remove(CatalogueFilePath().c_str());
    return sink == 0 || !found ? 1 : 0;
}
