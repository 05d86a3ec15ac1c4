#include "catalogue/name_match.h"

#include <cstddef>

namespace {

bool IsLeadByte(unsigned char byte) {
    return byte >= 0x80;
}

unsigned char FoldAsciiCase(unsigned char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// Length of the character that starts at `at`; a lead byte at the very end
// stands alone so that nothing is read past the name.
std::size_t CharacterLength(std::string_view s, std::size_t at) {
    return IsLeadByte(static_cast<unsigned char>(s[at])) && at + 1 < s.size() ? 2 : 1;
}

// The name's characters from `start` against the whole text. The name decides
// where its characters begin: case folds only for single-byte characters, so
// a second byte in the letter range never matches its other case.
bool MatchesAt(std::string_view name, std::size_t start, std::string_view text) {
    std::size_t i = start;
    std::size_t j = 0;
    while (j < text.size()) {
        if (i >= name.size()) return false;
        const std::size_t length = CharacterLength(name, i);
        if (length == 2) {
            if (j + 2 > text.size() || name[i] != text[j] || name[i + 1] != text[j + 1])
                return false;
        } else if (FoldAsciiCase(static_cast<unsigned char>(name[i])) !=
                   FoldAsciiCase(static_cast<unsigned char>(text[j]))) {
            return false;
        }
        i += length;
        j += length;
    }
    return true;
}

bool IsAsciiLetter(unsigned char byte) {
    return FoldAsciiCase(byte) >= 'a' && FoldAsciiCase(byte) <= 'z';
}

}  // namespace

// Most names of a search fail here without a walk over their characters.
// Bytes other than ASCII letters match only themselves, so the text's run of
// them up to its first letter must be in the name as it is; a text that
// starts with a letter needs that letter in either case.
NameMatcher::NameMatcher(std::string_view text) : text_(text) {
    std::size_t plain = 0;
    while (plain < text.size() && !IsAsciiLetter(static_cast<unsigned char>(text[plain]))) ++plain;
    plain_ = text.substr(0, plain);
    if (plain == 0 && !text.empty()) {
        lower_ = static_cast<char>(FoldAsciiCase(static_cast<unsigned char>(text[0])));
        upper_ = static_cast<char>(lower_ - 'a' + 'A');
    }
}

bool NameMatcher::SurelyLacks(std::string_view name) const {
    if (text_.empty()) return false;
    if (!plain_.empty()) return name.find(plain_) == std::string_view::npos;
    return name.find(lower_) == std::string_view::npos &&
           name.find(upper_) == std::string_view::npos;
}

bool NameMatcher::Matches(std::string_view name) const {
    if (SurelyLacks(name)) return false;
    for (std::size_t start = 0;; start += CharacterLength(name, start)) {
        if (MatchesAt(name, start, text_)) return true;
        if (start >= name.size()) return false;
    }
}

bool NameContains(std::string_view name, std::string_view text) {
    return NameMatcher(text).Matches(name);
}
