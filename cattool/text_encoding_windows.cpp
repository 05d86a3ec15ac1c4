/*
 * Implements both conversions through UTF-16 with the Windows code page functions, using code page
 * 936 for GBK. Each step sizes its buffer with a first call and fills it with a second, and
 * invalid input or an unmappable character gives an empty result.
 */
#include <windows.h>

#include <climits>

#include "cattool/text_encoding.h"

namespace {

constexpr UINT kGbkCodePage = 936;

std::optional<std::wstring> ToUtf16(UINT codePage, std::string_view text) {
    if (text.empty()) return std::wstring();
    // The API takes an int length, so longer input cannot be passed.
    if (text.size() > INT_MAX) return std::nullopt;
    const int size = static_cast<int>(text.size());
    const int length =
        MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    // With MB_ERR_INVALID_CHARS, invalid bytes make the call return 0 instead of inserting
    // replacement characters.
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(),
                            length) != length)
        return std::nullopt;
    return wide;
}

// The default-character flag is how WideCharToMultiByte reports a character
// the code page lacks; UTF-8 has none and must not be asked.
std::optional<std::string> FromUtf16(UINT codePage, const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const int size = static_cast<int>(wide.size());
    // WC_NO_BEST_FIT_CHARS stops a missing character from becoming a look-alike, so it falls to
    // the default character and sets usedDefault, while WC_ERR_INVALID_CHARS makes a lone
    // surrogate fail the UTF-8 direction.
    const DWORD flags = codePage == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* usedDefaultPointer = codePage == CP_UTF8 ? nullptr : &usedDefault;
    const int length = WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr,
                                           usedDefaultPointer);
    if (length <= 0 || usedDefault) return std::nullopt;
    std::string text(static_cast<std::size_t>(length), '\0');
    // The second call repeats the check on the filled buffer.
    if (WideCharToMultiByte(codePage, flags, wide.data(), size, text.data(), length, nullptr,
                            usedDefaultPointer) != length ||
        usedDefault)
        return std::nullopt;
    return text;
}

}  // namespace

std::optional<std::string> Utf8ToGbk(std::string_view utf8) {
    const auto wide = ToUtf16(CP_UTF8, utf8);
    return wide ? FromUtf16(kGbkCodePage, *wide) : std::nullopt;
}

std::optional<std::string> GbkToUtf8(std::string_view gbk) {
    const auto wide = ToUtf16(kGbkCodePage, gbk);
    return wide ? FromUtf16(CP_UTF8, *wide) : std::nullopt;
}
