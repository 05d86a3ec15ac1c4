#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The program's text is UTF-8; Windows is spoken to in UTF-16, and the
// catalogue's stored text is GBK. These are the only conversions between
// them, and none uses the system's code page: the program reads the same on
// a Chinese, a Western or a UTF-8 Windows.
namespace win {

// UTF-16 of the text. The result's c_str() always ends in a zero unit, also
// for an empty text or one that is not UTF-8 (which gives "").
std::wstring Utf8ToUtf16(std::string_view text);
// The same into a caller's buffer, for paths that must not allocate
// (painting): the count of UTF-16 units written, with no terminating zero; 0
// when the text is empty, is not UTF-8 or does not fit. A buffer of
// text.size() units always fits: no character takes more UTF-16 units than
// it has UTF-8 bytes.
int Utf8ToUtf16(std::string_view text, std::span<wchar_t> into);
// Lone surrogates become U+FFFD; empty when the conversion fails.
std::string Utf16ToUtf8(std::wstring_view text);

// GBK (code page 936), the catalogue's stored text, to the program's text.
std::wstring GbkToUtf16(std::string_view gbk);
int GbkToUtf16(std::string_view gbk, std::span<wchar_t> into);
std::string GbkToUtf8(std::string_view gbk);
// The text in GBK, to compare with stored names; nothing when a character
// has no GBK form (it then cannot be part of a stored name either).
std::optional<std::string> Utf8ToGbk(std::string_view text);

}  // namespace win
