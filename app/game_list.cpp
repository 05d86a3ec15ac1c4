#include "app/game_list.h"

#include <string>

#include "app/app_state.h"
#include "app/main_window_controls.h"
#include "app/steps.h"
#include "catalogue/catalogue_path.h"
#include "catalogue/game_rows.h"
#include "catalogue/name_match.h"
#include "catalogue/record_database.h"
#include "runtime/window_runtime.h"

namespace {

constexpr int kNameColumn = 0;

}  // namespace

void FillGameList() {
    // The splash has opened the catalogue and checked it; a start without it
    // opens it here.
    if (!RecordDatabase::HasCurrentDatabase()) OpenCatalogue();
    WindowRuntime::ListDeleteAll(GameList);
    int index = 0;
    // The item data keeps each game's own record number.
    for (const GameRow& row : ReadGameRows()) {
        WindowRuntime::ListInsertItem(GameList, index, row.record);
        for (int column = 0; column < kGameRowColumns; ++column)
            WindowRuntime::ListSetItemText(GameList, index, column, row.texts[column]);
        ++index;
    }
}

int ItemMatches(int index, int column, std::string_view text) {
    return NameContains(WindowRuntime::ListGetItemText(GameList, index, column), text) ? 1 : 0;
}
void SearchGameList() {
    // An empty list has no game to choose: step two stays refused.
    const int count = WindowRuntime::ListGetItemCount(GameList);
    const std::string text = WindowRuntime::GetControlText(SearchBox);
    if (text.empty()) {
        if (count > 0) GameChosen = 1;
        return;
    }
    for (int index = 0; index < count; ++index) {
        if (ItemMatches(index, kNameColumn, text)) {
            GameChosen = 1;
            WindowRuntime::ListSetCurrentItem(GameList, index);
            WindowRuntime::ListEnsureVisible(GameList, index);
            WindowRuntime::FocusControl(GameList);
            return;
        }
    }
    // No match chooses nothing and keeps the selection: choosing the first
    // game instead would give the verdict for a game the player never asked
    // about.
    WindowRuntime::ShowErrorMessage("没有找到包含“" + text + "”的游戏。");
}

void OnGameListClick() {
    // A click in an empty list chooses nothing.
    if (WindowRuntime::ListGetItemCount(GameList) == 0) return;
    GameChosen = 1;
    EvaluateSelectedGame();
}

void OnGameListActivate() {
    // Activating runs step two, which is held while the scanning window shows.
    if (AreStepsHeld()) return;
    if (WindowRuntime::ListGetItemCount(GameList) == 0) return;
    GameChosen = 1;
    EvaluateSelectedGame();
    ShowStep2();
}
