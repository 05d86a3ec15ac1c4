/*
 * Converts text among UTF-8, UTF-16 and GBK with MultiByteToWideChar and WideCharToMultiByte,
 * always naming the code page outright. The two ToUtf16 helpers serve both UTF-8 and GBK input:
 * one writes into a caller's buffer, the other allocates and calls it. GBK reaches UTF-8 by way of
 * UTF-16. A failure gives an empty result, except in Utf8ToGbk, which returns nothing.
 */
#include "win/text.h"

#include <windows.h>

#include <climits>

namespace win {
namespace {

constexpr UINT kGbkCodePage = 936;

int ToUtf16(UINT codePage, std::string_view text, std::span<wchar_t> into) {
    if (text.empty() || text.size() > INT_MAX || into.empty()) return 0;
    const int room = static_cast<int>(into.size() > INT_MAX ? INT_MAX : into.size());
    // Only UTF-8 input is checked strictly, so malformed UTF-8 fails and gives 0 instead of
    // replacement characters.
    const DWORD flags = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
    const int written = MultiByteToWideChar(codePage, flags, text.data(),
                                            static_cast<int>(text.size()), into.data(), room);
    // The call returns 0 on any failure, also when the buffer is too small, and that is passed on
    // as 0.
    return written > 0 ? written : 0;
}

std::wstring ToUtf16(UINT codePage, std::string_view text) {
    if (text.empty() || text.size() > INT_MAX) return std::wstring();
    // One unit per input byte is always enough: the three UTF-8 bytes of U+4E2D make one unit, so
    // a buffer of 3 is cut to 1.
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(ToUtf16(codePage, text, wide)));
    return wide;
}

}  // namespace

int Utf8ToUtf16(std::string_view text, std::span<wchar_t> into) {
    return ToUtf16(CP_UTF8, text, into);
}

std::wstring Utf8ToUtf16(std::string_view text) {
    return ToUtf16(CP_UTF8, text);
}

int GbkToUtf16(std::string_view gbk, std::span<wchar_t> into) {
    return ToUtf16(kGbkCodePage, gbk, into);
}

std::wstring GbkToUtf16(std::string_view gbk) {
    return ToUtf16(kGbkCodePage, gbk);
}

std::string Utf16ToUtf8(std::wstring_view text) {
    if (text.empty() || text.size() > INT_MAX) return std::string();
    const int size = static_cast<int>(text.size());
    // A first call with no buffer measures the UTF-8 length; the second must then fill exactly
    // that many bytes.
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string();
    std::string utf8(static_cast<std::size_t>(length), '\0');
    if (WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr) !=
        length)
        return std::string();
    return utf8;
}

std::string GbkToUtf8(std::string_view gbk) {
    return Utf16ToUtf8(GbkToUtf16(gbk));
}

std::optional<std::string> Utf8ToGbk(std::string_view text) {
    // An empty text is its own GBK, so nothing means only invalid UTF-8 or a character GBK lacks.
    if (text.empty()) return std::string();
    const std::wstring wide = Utf8ToUtf16(text);
    if (wide.empty() || wide.size() > INT_MAX) return std::nullopt;
    const int size = static_cast<int>(wide.size());
    // No best fit: a character GBK lacks must not turn into a look-alike or
    // "?" that would then match a stored name.
    BOOL lacking = FALSE;
    const int length = WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), size,
                                           nullptr, 0, nullptr, &lacking);
    if (length <= 0 || lacking) return std::nullopt;
    std::string gbk(static_cast<std::size_t>(length), '\0');
    if (WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), size, gbk.data(),
                            length, nullptr, &lacking) != length ||
        lacking)
        return std::nullopt;
    return gbk;
}

}  // namespace win
