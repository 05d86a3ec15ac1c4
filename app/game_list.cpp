#include "app/game_list.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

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

// The catalogue's games as the list shows them: the list reads the texts of
// the rows it draws straight from the catalogue.
class GameListRows final : public WindowRuntime::ListRows {
  public:
    explicit GameListRows(GameRows rows) : rows_(std::move(rows)) {}
    int Count() const override { return rows_.Count(); }
    std::string_view Text(int row, int column) const override { return rows_.Text(row, column); }
    std::int32_t Data(int row) const override { return rows_.Record(row); }

  private:
    GameRows rows_;
};

// The rows the list shows, kept here too so that the search reads them
// without a copy of each name.
std::shared_ptr<const GameListRows> gRows = std::make_shared<const GameListRows>(GameRows());

}  // namespace

void FillGameList() {
    // The splash has opened the catalogue and checked it; a start without it
    // opens it here.
    if (!RecordDatabase::HasCurrentDatabase()) OpenCatalogue();
    // The item data of each row is its game's own record number.
    gRows = std::make_shared<const GameListRows>(ReadGameRows());
    WindowRuntime::ListSetRows(GameList, gRows);
}

int ItemMatches(int index, int column, std::string_view text) {
    // A search asks this of every row with one text: what the text asks of a
    // name is worked out once, from a copy of the text kept beside it.
    static std::string matchedText;
    static std::optional<NameMatcher> matcher;
    if (!matcher || text != matchedText) {
        matchedText = text;
        matcher.emplace(matchedText);
    }
    return matcher->Matches(gRows->Text(index, column)) ? 1 : 0;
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
