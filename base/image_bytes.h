#pragma once
#include <cstdint>
#include <cstring>
#include <span>

#include "base/display_scale.h"

// An encoded PNG or JPEG compiled into the program: a 32-bit field that is
// always 1, a 32-bit byte count n, then the n bytes of the file, little-endian.
struct ImageBytes {
    const unsigned char* raw;
    // The whole constant, header included, so that a reader can check the
    // byte count against what is really there.
    std::size_t rawSize;

    std::uint32_t Size() const {
        std::uint32_t n;
        std::memcpy(&n, raw + 4, sizeof n);
        return n;
    }
    const unsigned char* Data() const { return raw + 8; }
    std::span<const std::uint8_t> Whole() const { return {raw, rawSize}; }

    // The same picture drawn for each larger scale of kDrawnScalePercents, in
    // that order; null for a picture drawn at 100% only.
    const ImageBytes* larger = nullptr;

    // The drawing a display of `dpi` shows (see DrawnScaleIndex).
    const ImageBytes& ForDpi(unsigned dpi) const {
        const std::size_t i = DrawnScaleIndex(dpi);
        return i == 0 || !larger ? *this : larger[i - 1];
    }
};
