#pragma once
#include <cstdint>
#include <functional>

#include "win/gdiplus.h"

// Small images made by the tests themselves.
namespace skin::testing {

// Straight ARGB colours the tests paint with.
inline constexpr std::uint32_t kOpaqueRed = 0xFFFF0000;
inline constexpr std::uint32_t kOpaqueGreen = 0xFF00FF00;
inline constexpr std::uint32_t kOpaqueBlue = 0xFF0000FF;

// A 32bpp ARGB bitmap whose pixel (x, y) is argb(x, y), straight alpha.
win::gdiplus::Image MakeImage(int width, int height,
                              const std::function<std::uint32_t(int, int)>& argb);
win::gdiplus::Image SolidImage(int width, int height, std::uint32_t argb);

}  // namespace skin::testing
