#pragma once
#include <cstdint>

namespace skin {

// A GDI colour 0x00BBGGRR with an alpha as the GDI+ value 0xAARRGGBB. Bits
// 24-31 of the colour are ignored and only the low 8 bits of alpha count.
std::uint32_t MakeArgb(std::uint32_t colour, std::uint32_t alpha);

}  // namespace skin
