#include "win/text.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(AnsiToUtf16, ConvertsTheSystemCodePage) {
    ASSERT_EQ(GetACP(), 936u) << "run under the Chinese code page (LANG=zh_CN.UTF-8)";
    struct Case {
        const char* ansi;
        const wchar_t* wide;
    } cases[] = {
        {"", L""},
        {"GPU", L"GPU"},
        {"显存 8192 MB", L"显存 8192 MB"},  // GBK bytes: the sources compile to GBK
        {"恭喜您！", L"恭喜您！"},
    };
    for (const Case& c : cases) {
        const std::wstring wide = win::AnsiToUtf16(c.ansi);
        EXPECT_EQ(wide, c.wide) << c.ansi;
        EXPECT_EQ(wide.c_str()[wide.size()], L'\0');
        EXPECT_EQ(win::Utf16ToAnsi(wide), c.ansi);
    }
}

TEST(AnsiToUtf16, IntoABufferGivesTheSameUnitsAndNothingThatDoesNotFit) {
    const std::string gbk = "显存 8192 MB";
    wchar_t buffer[32];
    const int units = win::AnsiToUtf16(gbk, buffer);
    EXPECT_EQ(std::wstring(buffer, static_cast<std::size_t>(units)), L"显存 8192 MB");
    wchar_t tooSmall[3];
    EXPECT_EQ(win::AnsiToUtf16(gbk, tooSmall), 0);
    EXPECT_EQ(win::AnsiToUtf16("", buffer), 0);
}

TEST(AnsiToUtf16, KeepsEmbeddedZerosOfTheGivenLength) {
    const std::string text("a\0b", 3);
    EXPECT_EQ(win::AnsiToUtf16(text), std::wstring(L"a\0b", 3));
}

TEST(Utf16ToAnsi, CharactersTheCodePageLacksBecomeTheDefaultCharacter) {
    EXPECT_EQ(win::Utf16ToAnsi(L"x\u0E01y"), "x?y");  // a Thai letter
}

}  // namespace
