#pragma once
#include <string_view>

namespace Catalogue {

// ASCII 0x01-0x7F and GBK double-byte characters only: no NUL, which would cut
// the text short in the ANSI window calls, and no lone byte of 0x80 or above,
// which the name search would take for the first half of a character.
bool IsStorableText(std::string_view gbk);

}  // namespace Catalogue
