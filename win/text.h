#pragma once
#include <string>
#include <string_view>

// The one conversion between the system's ANSI code page (GBK on a Chinese
// system) and UTF-16, for COM, GDI+ and the wide notifications of controls.
namespace win {

// UTF-16 of the text. The result's c_str() always ends in a zero unit, also
// for an empty text or one the system cannot convert (which gives "").
std::wstring AnsiToUtf16(std::string_view text);
// The text in the ANSI code page; characters it lacks become the system's
// default character. Empty when the conversion fails.
std::string Utf16ToAnsi(std::wstring_view text);

}  // namespace win
