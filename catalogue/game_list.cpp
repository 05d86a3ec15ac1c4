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
    RecordDatabase::OpenDatabase(CataloguePath());
    WindowRuntime::ListDeleteAll(GameList);
    RecordDatabase::GoToFirstRecord();
    const std::int32_t count = RecordDatabase::GetRecordCount();
    for (std::int32_t i = 1; i <= count; ++i) {
        const int index = i - 1;
        const std::int32_t record = RecordDatabase::GetRecordNumber();
        WindowRuntime::ListInsertItem(GameList, index, record);
        WindowRuntime::ListSetItemText(GameList, index, 0,
                                       FieldText(RecordDatabase::ReadField(CatalogueField::kName),
                                                 {record, CatalogueField::kName}));
        WindowRuntime::ListSetItemText(GameList, index, 1,
                                       FieldText(RecordDatabase::ReadField(CatalogueField::kType),
                                                 {record, CatalogueField::kType}));
        // The list has no columns for the requirements; reading them here
        // makes a record that lacks one fail at start rather than on a click.
        for (int field = CatalogueField::kFirstRequirement;
             field <= CatalogueField::kLastRequirement; ++field)
            WindowRuntime::ListSetItemText(
                GameList, index, field - 1,
                FieldToDisplayText(RecordDatabase::ReadField(field), {record, field}));
        RecordDatabase::SkipRecord();
    }
}

int ItemMatches(int index, int column, std::string_view text) {
    return NameContains(WindowRuntime::ListGetItemText(GameList, index, column), text) ? 1 : 0;
}

void SearchGameList() {
    // Set before anything else: even an empty search allows step two.
    GameChosen = 1;
    const std::string text = WindowRuntime::GetControlText(SearchBox);
    if (text.empty()) return;
    const int count = WindowRuntime::ListGetItemCount(GameList);
    int found = 0;  // no match selects the first item
    for (int index = 0; index < count; ++index) {
        if (ItemMatches(index, kNameColumn, text)) {
            found = index;
            break;
        }
    }
    WindowRuntime::ListSetCurrentItem(GameList, found);
    WindowRuntime::ListEnsureVisible(GameList, found);
    WindowRuntime::FocusControl(GameList);
}

void OnGameListClick() {
    GameChosen = 1;
    EvaluateSelectedGame();
}

void OnGameListActivate() {
    // Activating runs step two; while its detection runs, that is refused.
    if (IsDetectionRunning()) return;
    GameChosen = 1;
    EvaluateSelectedGame();
    ShowStep2();
}
