#include "catalogue/gbk_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

using Catalogue::IsStorableText;

// Plain ASCII is checked eight bytes at a time: a NUL or a stray high byte
// must be found wherever it falls in such a run, and GBK pairs must still be
// read as pairs after one.
TEST(GbkText, StorableTextIsFoundAtEveryPlaceInARun) {
    const std::string ascii = "Warcraft III Reign";  // 18 bytes, two runs and a rest
    EXPECT_TRUE(IsStorableText(ascii));
    for (std::size_t at = 0; at < ascii.size(); ++at) {
        std::string nul = ascii;
        nul[at] = '\0';
        EXPECT_FALSE(IsStorableText(nul)) << "NUL at " << at;
        std::string lone = ascii;
        lone[at] = '\x80';  // no GBK character begins with 0x80
        EXPECT_FALSE(IsStorableText(lone)) << "0x80 at " << at;
        std::string pair = ascii;
        pair.replace(at, 0, "\xC4\xE3");  // a whole character anywhere
        EXPECT_TRUE(IsStorableText(pair)) << "pair at " << at;
        std::string cut = ascii;
        cut.replace(at, 0, "\xC4\x7F");  // 0x7F is never a second byte
        EXPECT_FALSE(IsStorableText(cut)) << "bad pair at " << at;
    }
    EXPECT_FALSE(IsStorableText(ascii + "\xC4"));  // a first byte at the very end
    EXPECT_TRUE(IsStorableText(""));
}
