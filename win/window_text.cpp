/*
 * Gets and sets a window's text through the wide calls, converting to and from UTF-8 with
 * win/text.
 */
#include "win/window_text.h"

#include <algorithm>

#include "win/text.h"

namespace win {

std::wstring WideWindowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    if (length <= 0) return std::wstring();
    // One extra unit for the zero GetWindowTextW writes; the text is then cut to the count it
    // reports.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return text;
}

std::string WindowText(HWND hwnd) {
    return Utf16ToUtf8(WideWindowText(hwnd));
}

bool SetWindowText(HWND hwnd, std::string_view text) {
    return SetWindowTextW(hwnd, Utf8ToUtf16(text).c_str()) != FALSE;
}

}  // namespace win
