#pragma once
#include <span>
#include <string>
#include <string_view>

// The one conversion between the system's ANSI code page (GBK on a Chinese
// system) and UTF-16, for COM, GDI+ and the wide notifications of controls.
namespace win {

// UTF-16 of the text. The result's c_str() always ends in a zero unit, also
// for an empty text or one the system cannot convert (which gives "").
std::wstring AnsiToUtf16(std::string_view text);
// The same into a caller's buffer, for paths that must not allocate
// (painting): the count of UTF-16 units written, with no terminating zero; 0
// when the text is empty, cannot be converted or does not fit. A buffer of
// text.size() units always fits: no ANSI character takes more UTF-16 units
// than it has bytes.
int AnsiToUtf16(std::string_view text, std::span<wchar_t> into);
// The text in the ANSI code page; characters it lacks become the system's
// default character. Empty when the conversion fails.
std::string Utf16ToAnsi(std::wstring_view text);

}  // namespace win
