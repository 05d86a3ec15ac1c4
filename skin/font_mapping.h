#pragma once
#include <cstdint>
#include <span>
#include <string>

// How a GDI font description becomes a GDI+ font: style bits, em size in
// pixels and face name. Plain values, so the rules are tested without GDI.
namespace skin {

// GDI+ FontStyle bits.
enum FontStyleBits : int {
    kFontRegular = 0,
    kFontBold = 1,
    kFontItalic = 2,
    kFontUnderline = 4,
    kFontStrikeout = 8,
};

// Bold only for the weights 600 and 700; italic, underline and strikeout only
// for a flag of exactly 1.
int FontStyleFromGdi(std::int32_t weight, std::uint8_t italic, std::uint8_t underline,
                     std::uint8_t strikeOut);
// The magnitude of lfHeight, taken as the em size in pixels whatever its sign.
float FontPixelSizeFromGdiHeight(std::int32_t height);
// The face name up to its first zero, at most the 32 characters of the field
// even when none of them is zero.
inline constexpr std::size_t kFaceNameUnits = 32;
std::wstring FaceNameFromField(std::span<const wchar_t, kFaceNameUnits> field);

}  // namespace skin
