/*
 * Builds a GDI+ ARGB value: the colour's red byte moves up to bits 16-23, its blue byte down to
 * bits 0-7, and the alpha goes on top.
 */
#include "skin/argb.h"

namespace skin {

std::uint32_t MakeArgb(std::uint32_t colour, std::uint32_t alpha) {
    const std::uint32_t red = colour & 0xFFu;
    const std::uint32_t green = (colour >> 8) & 0xFFu;
    const std::uint32_t blue = (colour >> 16) & 0xFFu;
    return (alpha << 24) | (red << 16) | (green << 8) | blue;
}

}  // namespace skin
