#include "catalogue/game_list.h"

#include <cstdint>
#include <string>

#include "app/app_state.h"
#include "app/main_window_controls.h"
#include "app/steps.h"
#include "catalogue/catalogue_path.h"
#include "catalogue/field_conversion.h"
#include "catalogue/field_numbers.h"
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
    RecordDatabase::GoToFirstRecord();
    const std::int32_t count = RecordDatabase::GetRecordCount();
    int index = 0;
    for (std::int32_t i = 1; i <= count; ++i) {
        const std::int32_t record = RecordDatabase::GetRecordNumber();
        // A record that is not a game was found when the catalogue opened and
        // is left out; the item data keeps each game's own record number.
        if (RecordDatabase::IsGameRecord(record)) {
            WindowRuntime::ListInsertItem(GameList, index, record);
            WindowRuntime::ListSetItemText(
                GameList, index, 0,
                FieldText(RecordDatabase::ReadField(CatalogueField::kName),
                          {record, CatalogueField::kName}));
            WindowRuntime::ListSetItemText(
                GameList, index, 1,
                FieldText(RecordDatabase::ReadField(CatalogueField::kType),
                          {record, CatalogueField::kType}));
            for (int field = CatalogueField::kFirstRequirement;
                 field <= CatalogueField::kLastRequirement; ++field)
                WindowRuntime::ListSetItemText(
                    GameList, index, field - 1,
                    FieldToDisplayText(RecordDatabase::ReadField(field), {record, field}));
            ++index;
        }
        RecordDatabase::SkipRecord();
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
