/*
 * Scales 96-DPI layout figures to a display's DPI, rounding half away from zero, and picks which
 * drawn scale a display uses.
 */
#include "base/display_scale.h"

#include <cstdint>

int ScaleToDpi(int value, unsigned dpi) {
    if (dpi == 0) dpi = kBaseDpi;
    const std::int64_t product = static_cast<std::int64_t>(value) * dpi;
    const std::int64_t half = kBaseDpi / 2;
    // -3 at 144 DPI is -432; 432 + 48 = 480, and 480 / 96 = 5, so the result is -5.
    return static_cast<int>(product >= 0 ? (product + half) / kBaseDpi
                                         : -((-product + half) / kBaseDpi));
}

std::size_t DrawnScaleIndex(unsigned dpi) {
    for (std::size_t i = 0; i < kDrawnScaleCount; ++i)
        if (dpi * 100 <= kBaseDpi * static_cast<unsigned>(kDrawnScalePercents[i])) return i;
    return kDrawnScaleCount - 1;
}
