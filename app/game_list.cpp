#include "app/game_list.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/check_session.h"
#include "app/main_window_controls.h"
#include "app/steps.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_path.h"
#include "catalogue/game_rows.h"
#include "catalogue/name_match.h"
#include "evaluation/catalogue_report.h"
#include "evaluation/game_outcomes.h"
#include "evaluation/verdict.h"
#include "runtime/window_runtime.h"
#include "win/text.h"

namespace {

constexpr int kNameColumn = 0;

// The catalogue's games as the list shows them: the list reads the texts of
// the rows it draws straight from the catalogue.
class GameListRows final : public WindowRuntime::ListRows {
  public:
    explicit GameListRows(std::shared_ptr<const GameRows> rows) : rows_(std::move(rows)) {}
    // Read in place from the catalogue's bytes: the list converts only the
    // rows it draws.
    WindowRuntime::TextEncoding Encoding() const override {
        return WindowRuntime::TextEncoding::Gbk;
    }
    int Count() const override { return rows_->Count(); }
    std::string_view Text(int row, int column) const override { return rows_->Text(row, column); }
    std::int32_t Data(int row) const override { return rows_->Record(row); }

  private:
    std::shared_ptr<const GameRows> rows_;
};

constexpr int kOutcomeColumn = 2;
// After the name and the type, within the list's width.
const WindowRuntime::ListColumn kOutcomeColumnShape{"结果", 112};

// An outcome's words in the catalogue's GBK, beside the names they follow:
// made once, so that drawing a row converts nothing more than before.
std::string_view OutcomeGbk(const GameOutcome& outcome) {
    static const auto kTexts = [] {
        std::array<std::array<std::string, 2>, 3> texts;
        for (const Verdict verdict :
             {Verdict::CannotRun, Verdict::MayNotRunSmoothly, Verdict::RunsSmoothly})
            for (const bool met : {false, true})
                texts[static_cast<int>(verdict)][met] =
                    win::Utf8ToGbk(OutcomeText({verdict, met})).value_or("");
        return texts;
    }();
    return kTexts[static_cast<int>(outcome.verdict)][outcome.recommendationMet.value_or(false)];
}

// The games with their outcomes after a detection: every game, or only
// those that run smoothly, in the catalogue's order.
class JudgedRows final : public WindowRuntime::ListRows {
  public:
    JudgedRows(std::shared_ptr<const GameRows> games, std::shared_ptr<const RowOutcomes> outcomes,
               bool onlyRunning)
        : games_(std::move(games)), outcomes_(std::move(outcomes)) {
        if (onlyRunning) shown_ = RowsThatRunSmoothly(*outcomes_);
    }
    WindowRuntime::TextEncoding Encoding() const override {
        return WindowRuntime::TextEncoding::Gbk;
    }
    int Count() const override {
        return shown_ ? static_cast<int>(shown_->size()) : games_->Count();
    }
    std::string_view Text(int row, int column) const override {
        if (column != kOutcomeColumn) return games_->Text(GameRow(row), column);
        const GameOutcome* outcome = OutcomeOf(row);
        return outcome ? OutcomeGbk(*outcome) : std::string_view();
    }
    std::int32_t Data(int row) const override { return games_->Record(GameRow(row)); }
    bool HasTextColors() const override { return true; }
    std::optional<std::uint32_t> TextColor(int row, int column) const override {
        const GameOutcome* outcome = OutcomeOf(row);
        if (column != kOutcomeColumn || !outcome) return std::nullopt;
        return VerdictLook(outcome->verdict).color;
    }

  private:
    // The row's place among all the games; -1 for a row there is not.
    int GameRow(int row) const {
        if (row < 0 || row >= Count()) return -1;
        return shown_ ? (*shown_)[static_cast<std::size_t>(row)] : row;
    }
    const GameOutcome* OutcomeOf(int row) const {
        const int game = GameRow(row);
        if (game < 0 || static_cast<std::size_t>(game) >= outcomes_->size()) return nullptr;
        const std::optional<GameOutcome>& outcome = (*outcomes_)[static_cast<std::size_t>(game)];
        return outcome ? &*outcome : nullptr;
    }

    std::shared_ptr<const GameRows> games_;
    std::shared_ptr<const RowOutcomes> outcomes_;
    std::optional<std::vector<int>> shown_;
};

// The list's row that shows a catalogue record, where the list shows it.
std::optional<int> ShownRowOf(std::int32_t record) {
    const int count = WindowRuntime::ListGetItemCount(GameList);
    for (int row = 0; row < count; ++row)
        if (WindowRuntime::ListGetItemData(GameList, row) == record) return row;
    return std::nullopt;
}

// Puts the session's rows in the list: the games alone before a detection,
// with their outcomes after it. The chosen game stays chosen where the list
// still shows it, for step three to judge.
void ShowGameListRows(CheckSession& session) {
    const int current = WindowRuntime::ListGetCurrentItem(GameList);
    const std::int32_t chosen = current >= 0 ? WindowRuntime::ListGetItemData(GameList, current)
                                             : session.chosenRecord.value_or(0);
    if (session.outcomes)
        session.rows = std::make_shared<const JudgedRows>(session.games, session.outcomes,
                                                          session.onlyRunning);
    else
        session.rows = std::make_shared<const GameListRows>(session.games);
    WindowRuntime::ListSetRows(GameList, session.rows);
    WindowRuntime::ListSetExtraColumn(GameList, session.outcomes ? &kOutcomeColumnShape : nullptr);
    if (const std::optional<int> row = chosen != 0 ? ShownRowOf(chosen) : std::nullopt) {
        WindowRuntime::ListSetCurrentItem(GameList, *row);
        WindowRuntime::ListEnsureVisible(GameList, *row);
    }
    if (session.outcomes) {
        const std::size_t runs = RowsThatRunSmoothly(*session.outcomes).size();
        WindowRuntime::SetControlText(RunsCountLabel,
                                      RunsSmoothlyCountText(runs, session.outcomes->size()));
    }
    ShowRunsCount(session);
}

}  // namespace

void FillGameList() {
    // The splash has opened the catalogue and checked it; a start without it
    // opens it here.
    CheckSession& session = Session();
    if (!session.catalogue.HasCurrentDatabase()) OpenCatalogue(session.catalogue);
    // The item data of each row is its game's own record number.
    session.games = std::make_shared<const GameRows>(ReadGameRows(session.catalogue));
    session.gameRequirements.clear();
    session.outcomes.reset();
    // A new catalogue after a detection is judged at once.
    if (!session.measuredDrive.empty())
        JudgeEveryGame(session);
    else
        ShowGameListRows(session);
}

void JudgeEveryGame(CheckSession& session) {
    if (!session.games) return;
    const std::shared_ptr<const Catalogue::CatalogueFile> file = session.catalogue.CurrentFile();
    if (session.gameRequirements.empty() && file)
        session.gameRequirements = ReadRowRequirements(*file, *session.games);
    session.outcomes =
        std::make_shared<const RowOutcomes>(JudgeRows(session.profile, session.gameRequirements));
    ShowGameListRows(session);
}

void ShowRunsCount(const CheckSession& session) {
    WindowRuntime::SetControlVisible(RunsCountLabel,
                                     session.outcomes && WindowRuntime::IsControlVisible(GameList));
}

void ShowOnlyRunningGames(bool only) {
    CheckSession& session = Session();
    if (!session.outcomes || session.onlyRunning == only) return;
    session.onlyRunning = only;
    ShowGameListRows(session);
}

std::string CatalogueReportText(const CheckSession& session, std::string_view program,
                                std::string_view date) {
    if (!session.outcomes || !session.games) return {};
    std::vector<std::string> names;
    names.reserve(session.outcomes->size());
    std::vector<JudgedGame> games;
    games.reserve(session.outcomes->size());
    for (int row = 0; row < session.games->Count(); ++row)
        names.push_back(win::GbkToUtf8(session.games->Text(row, kNameColumn)));
    for (std::size_t row = 0; row < names.size(); ++row)
        games.push_back(
            {names[row], row < session.outcomes->size() ? (*session.outcomes)[row] : std::nullopt});
    CatalogueReport report{.program = program, .date = date, .hardwareLines = {}, .games = games};
    for (std::size_t i = 0; i < session.hardwareLines.size(); ++i)
        report.hardwareLines[i] = session.hardwareLines[i];
    return ComposeCatalogueReportText(report);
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
            Session().chosenRecord = WindowRuntime::ListGetItemData(GameList, index);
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
    session.chosenRecord = WindowRuntime::ListGetItemData(GameList, index);
    EvaluateSelectedGame();
}

void OnGameListClick() {
    // A click in an empty list chooses nothing.
    if (WindowRuntime::ListGetItemCount(GameList) == 0) return;
    if (WindowRuntime::ListGetCurrentItem(GameList) < 0) {
        // A click on the empty part below the rows has cleared the selection.
        // The game chosen stays chosen, and shows so: judging another one, or
        // none, would answer a question the player never asked.
        const std::optional<std::int32_t> chosen = Session().chosenRecord;
        if (const std::optional<int> row = chosen ? ShownRowOf(*chosen) : std::nullopt)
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
