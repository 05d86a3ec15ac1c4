#include "skin/font_mapping.h"

#include <algorithm>
#include <cstdint>

namespace skin {

int FontStyleFromGdi(std::int32_t weight, std::uint8_t italic, std::uint8_t underline,
                     std::uint8_t strikeOut) {
    int style = kFontRegular;
    if (weight == 600 || weight == 700) style |= kFontBold;
    if (italic == 1) style |= kFontItalic;
    if (underline == 1) style |= kFontUnderline;
    if (strikeOut == 1) style |= kFontStrikeout;
    return style;
}

float FontPixelSizeFromGdiHeight(std::int32_t height) {
    // Widened first: the magnitude of INT32_MIN does not fit in 32 bits.
    const std::int64_t wide = height;
    return static_cast<float>(wide < 0 ? -wide : wide);
}

std::wstring FaceNameFromField(std::span<const wchar_t, kFaceNameUnits> field) {
    // A field filled to the last unit has no terminating zero of its own.
    const auto end = std::find(field.begin(), field.end(), L'\0');
    return std::wstring(field.begin(), end);
}

}  // namespace skin
