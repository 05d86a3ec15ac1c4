#include "catalogue/gbk_text.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Catalogue {
namespace {

bool IsGbkLead(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}
bool IsGbkTrail(unsigned char c) {
    return c >= 0x40 && c <= 0xFE && c != 0x7F;
}

// Whether none of the eight bytes is NUL or 0x80 and above: such a run of
// plain ASCII, most of any catalogue's text, is checked in one step.
bool IsPlainAscii(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    // The classic zero-byte test: a byte borrows only where it was 0 (or had
    // its high bit set, which the second term catches anyway).
    return ((word - kOnes) & ~word & kHighs) == 0 && (word & kHighs) == 0;
}

}  // namespace

bool IsStorableText(std::string_view gbk) {
    const std::size_t size = gbk.size();
    for (std::size_t i = 0; i < size;) {
        const auto c = static_cast<unsigned char>(gbk[i]);
        if (c < 0x80) {
            if (c == 0) return false;
            i += size - i >= 8 && IsPlainAscii(gbk.data() + i) ? 8 : 1;
            continue;
        }
        if (!IsGbkLead(c) || i + 1 >= size || !IsGbkTrail(static_cast<unsigned char>(gbk[i + 1])))
            return false;
        i += 2;
    }
    return true;
}

}  // namespace Catalogue
