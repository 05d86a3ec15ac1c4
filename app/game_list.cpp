#include "app/game_list.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/check_session.h"
#include "app/main_window_controls.h"
#include "app/steps.h"
#include "catalogue/catalogue_path.h"
#include "catalogue/game_rows.h"
#include "catalogue/name_match.h"
#include "runtime/window_runtime.h"
#include "win/text.h"

namespace {

constexpr int kNameColumn = 0;

// The catalogue's games as the list shows them: the list reads the texts of
// the rows it draws straight from the catalogue.
class GameListRows final : public WindowRuntime::ListRows {
  public:
    explicit GameListRows(GameRows rows) : rows_(std::move(rows)) {}
    // Read in place from the catalogue's bytes: the list converts only the
    // rows it draws.
    WindowRuntime::TextEncoding Encoding() const override {
        return WindowRuntime::TextEncoding::Gbk;
    }
    int Count() const override { return rows_.Count(); }
    std::string_view Text(int row, int column) const override { return rows_.Text(row, column); }
    std::int32_t Data(int row) const override { return rows_.Record(row); }

  private:
    GameRows rows_;
};

}  // namespace

void FillGameList() {
    // The splash has opened the catalogue and checked it; a start without it
    // opens it here.
    CheckSession& session = Session();
    if (!session.catalogue.HasCurrentDatabase()) OpenCatalogue(session.catalogue);
    // The item data of each row is its game's own record number.
    session.rows = std::make_shared<const GameListRows>(ReadGameRows(session.catalogue));
    WindowRuntime::ListSetRows(GameList, session.rows);
}

bool ItemMatches(int index, int column, std::string_view text) {
    // A search asks this of every row with one text: what the text asks of a
    // name is worked out once, from the text in the names' GBK kept beside
    // it. A text GBK cannot hold is in no name.
    static std::optional<std::string> askedText;
    static std::string gbkText;
    static std::optional<NameMatcher> matcher;
    if (!askedText || text != *askedText) {
        askedText = std::string(text);
        matcher.reset();
        if (std::optional<std::string> gbk = win::Utf8ToGbk(text)) {
            gbkText = std::move(*gbk);
            matcher.emplace(gbkText);
        }
    }
    const auto& rows = Session().rows;
    if (!matcher || !rows) return false;
    return matcher->Matches(rows->Text(index, column));
}
void SearchGameList() {
    // An empty list has no game to choose: step two stays refused.
    const int count = WindowRuntime::ListGetItemCount(GameList);
    const std::string text = WindowRuntime::GetControlText(SearchBox);
    if (text.empty()) {
        if (count > 0) Session().GameChosen = true;
        return;
    }
    for (int index = 0; index < count; ++index) {
        if (ItemMatches(index, kNameColumn, text)) {
            Session().GameChosen = true;
            Session().chosenRow = index;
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

// The selection is the choice, however the player made it: a click, the arrow
// keys, Home and End, a typed letter. (The search chooses for itself.)
void OnGameListSelect() {
    const int index = WindowRuntime::ListGetCurrentItem(GameList);
    if (index < 0) return;
    CheckSession& session = Session();
    session.GameChosen = true;
    session.chosenRow = index;
    EvaluateSelectedGame();
}

void OnGameListClick() {
    // A click in an empty list chooses nothing.
    if (WindowRuntime::ListGetItemCount(GameList) == 0) return;
    if (WindowRuntime::ListGetCurrentItem(GameList) < 0) {
        // A click on the empty part below the rows has cleared the selection.
        // The game chosen stays chosen, and shows so: judging another one, or
        // none, would answer a question the player never asked.
        if (const std::optional<int> row = Session().chosenRow)
            WindowRuntime::ListSetCurrentItem(GameList, *row);
        return;
    }
    Session().GameChosen = true;
    EvaluateSelectedGame();
}

void OnGameListActivate() {
    // Activating runs step two, which is held while the scanning window shows.
    if (AreStepsHeld()) return;
    if (WindowRuntime::ListGetItemCount(GameList) == 0) return;
    Session().GameChosen = true;
    EvaluateSelectedGame();
    ShowStep2();
}
