#pragma once
#include <string_view>

// The game list of the step-one page: filled once from the catalogue's rows, searched
// by part of a name, and the user's choice of a game.
void FillGameList();
void SearchGameList();
// Whether the item's text in that column contains the text.
bool ItemMatches(int index, int column, std::string_view text);
void OnGameListSelect();
void OnGameListClick();
void OnGameListActivate();
