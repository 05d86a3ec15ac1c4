#pragma once
#include <string_view>

// Whether a GBK name contains the text. ASCII letters compare without regard
// to case; every other byte must be equal. A match begins only at a character
// boundary and covers whole characters, a double-byte character (first byte
// 0x80 or above) counting as one.
bool NameContains(std::string_view name, std::string_view text);

// The same test of one text against many names, as a search over every game
// makes it: what the text asks of a name's bytes is worked out once. The
// text must outlive the matcher.
class NameMatcher {
  public:
    explicit NameMatcher(std::string_view text);
    bool Matches(std::string_view name) const;
    std::string_view Text() const { return text_; }

  private:
    // Whether the name cannot contain the text, told from its bytes alone.
    bool SurelyLacks(std::string_view name) const;

    std::string_view text_;
    // The text's run of bytes up to its first ASCII letter; empty when it
    // starts with one, whose two cases are then the bytes to look for.
    std::string_view plain_;
    char lower_ = 0;
    char upper_ = 0;
};
