#pragma once
#include <string>
#include <string_view>

// A control character in a text is written in the CSV as its picture, U+2400
// plus its code (U+2421 for DEL): visible in any editor, and never text of
// its own, since GBK has no such characters. A raw control character in the
// CSV stays refused: a stray tab or line break is a mistake in the CSV.
namespace CatalogueCsv {

// UTF-8 text with each control character replaced by its picture.
std::string WithPictures(std::string_view utf8);

// A text cell as the catalogue stores it: each picture back to its control
// character, then GBK. `error` says why the cell cannot be stored.
bool CellToText(std::string_view utf8, std::string& gbk, std::string& error);

}  // namespace CatalogueCsv
