#pragma once
#include <string>
#include <string_view>

struct CheckSession;

// The game list of the step-one page: filled once from the catalogue's rows, searched
// by part of a name, and the user's choice of a game.
void FillGameList();
void SearchGameList();
// Whether the item's text in that column contains the text.
bool ItemMatches(int index, int column, std::string_view text);
void OnGameListSelect();
void OnGameListClick();
void OnGameListActivate();
// After a detection, a drive measured again or a new catalogue: every game
// judged against the session's profile, the outcomes shown in the list.
void JudgeEveryGame(CheckSession& session);
// The count of the games that run shows beside the list once they are judged.
void ShowRunsCount(const CheckSession& session);
// Only the games that run smoothly, or every game again; the search and the
// choice then work on what the list shows.
void ShowOnlyRunningGames(bool only);
// Every game with its outcome, after the detected hardware; empty before a
// detection.
std::string CatalogueReportText(const CheckSession& session, std::string_view program,
                                std::string_view date);
