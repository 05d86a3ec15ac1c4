/*
 * Tests conversions between UTF-8, UTF-16 and code page 936 (GBK), both into strings and into
 * fixed buffers. Each UTF-8 case must round-trip back to its original bytes. Input a code page
 * cannot hold gives an empty or missing result rather than substitute characters.
 */
#include "win/text.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// None of these may depend on the system's code page: the same results under
// 936, 950 and 1252.
TEST(Utf8ToUtf16, ConvertsTheProgramsTextWhateverTheSystemsCodePage) {
    struct Case {
        const char* utf8;
        const wchar_t* wide;
    } cases[] = {
        {"", L""},
        {"GPU", L"GPU"},
        {"显存 8192 MB", L"显存 8192 MB"},
        {"GeForce™ Ő 😀", L"GeForce\u2122 \u0150 \U0001F600"},  // none of them in GBK
    };
    for (const Case& c : cases) {
        const std::wstring wide = win::Utf8ToUtf16(c.utf8);
        EXPECT_EQ(wide, c.wide) << c.utf8;
        // The wide string must be null-terminated just past its length.
        EXPECT_EQ(wide.c_str()[wide.size()], L'\0');
        // Converting back must give the original UTF-8 bytes.
        EXPECT_EQ(win::Utf16ToUtf8(wide), c.utf8);
    }
}

TEST(Utf8ToUtf16, IntoABufferGivesTheSameUnitsAndNothingThatDoesNotFit) {
    const std::string text = "显存 8192 MB";
    wchar_t buffer[32];
    // The return value is the number of UTF-16 units written, not counting any terminator.
    const int units = win::Utf8ToUtf16(text, buffer);
    EXPECT_EQ(std::wstring(buffer, static_cast<std::size_t>(units)), L"显存 8192 MB");
    wchar_t tooSmall[3];
    // If the result does not fit, 0 is returned rather than a truncated string.
    EXPECT_EQ(win::Utf8ToUtf16(text, tooSmall), 0);
    EXPECT_EQ(win::Utf8ToUtf16("", buffer), 0);
}

TEST(Utf8ToUtf16, BytesThatAreNotUtf8GiveNothingRatherThanAGuess) {
    EXPECT_EQ(win::Utf8ToUtf16("\xD3\xA2\xD0\xDB"), L"");  // 英雄 in GBK
    // The embedded null is kept, because the input's full length is converted, not just the part
    // up to the first null.
    EXPECT_EQ(win::Utf8ToUtf16(std::string("a\0b", 3)), std::wstring(L"a\0b", 3));
}

TEST(GbkToUtf16, ReadsTheCataloguesTextAsCodePage936) {
    EXPECT_EQ(win::GbkToUtf16("\xD3\xA2\xD0\xDB\xC1\xAA\xC3\xCB"), L"英雄联盟");
    EXPECT_EQ(win::GbkToUtf8("\xD3\xA2\xD0\xDB LoL"), "英雄 LoL");
    wchar_t buffer[8];
    // Two GBK bytes make one UTF-16 unit here.
    EXPECT_EQ(win::GbkToUtf16("\xD3\xA2", buffer), 1);
    EXPECT_EQ(buffer[0], L'英');
}

TEST(Utf8ToGbk, GivesTheStoredBytesOrNothingForACharacterGbkLacks) {
    struct Case {
        const char* utf8;
        std::optional<std::string> gbk;
    } cases[] = {
        {"", std::string()},     {"英雄", std::string("\xD3\xA2\xD0\xDB")},
        {"q", std::string("q")}, {"Ő", std::nullopt},  // no best fit to "O"
        {"😀", std::nullopt},                           // and no "?" that a name could hold
        {"\xFF", std::nullopt},
    };
    // A character GBK lacks gives nullopt, not a nearest or replacement character.
    for (const Case& c : cases) EXPECT_EQ(win::Utf8ToGbk(c.utf8), c.gbk) << c.utf8;
}

}  // namespace
