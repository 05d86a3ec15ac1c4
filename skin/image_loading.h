#pragma once
#include <cstdint>
#include <span>

#include "win/gdiplus.h"

namespace skin {

// Decodes an encoded PNG or JPEG laid out as the program's image constants:
// a little-endian 32-bit field that is 1, a 32-bit byte count n, then the n
// bytes. The first frame of an animated image is selected. Null when the
// header is wrong, n runs past the span, or GDI+ cannot decode the bytes.
// The stream and the block under the image live exactly as long as it.
win::gdiplus::Image LoadImageFromBytes(std::span<const std::uint8_t> imageBytes);

}  // namespace skin
