#include "win/text.h"

#include <windows.h>

#include <climits>

namespace win {

int AnsiToUtf16(std::string_view text, std::span<wchar_t> into) {
    if (text.empty() || text.size() > INT_MAX || into.empty()) return 0;
    const int room = static_cast<int>(into.size() > INT_MAX ? INT_MAX : into.size());
    const int written = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                            into.data(), room);
    return written > 0 ? written : 0;
}

std::wstring AnsiToUtf16(std::string_view text) {
    if (text.empty() || text.size() > INT_MAX) return std::wstring();
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(AnsiToUtf16(text, wide)));
    return wide;
}

std::string Utf16ToAnsi(std::wstring_view text) {
    if (text.empty() || text.size() > INT_MAX) return std::string();
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string();
    std::string ansi(static_cast<std::size_t>(length), '\0');
    if (WideCharToMultiByte(CP_ACP, 0, text.data(), size, ansi.data(), length, nullptr, nullptr) !=
        length)
        return std::string();
    return ansi;
}

}  // namespace win
