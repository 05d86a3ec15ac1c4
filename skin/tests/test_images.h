#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// Small images made by the tests themselves, laid out as the program's image
// constants (tag 1, byte count, then the file).
namespace skin_test {

// 0xAARRGGBB of the pixel at (x, y).
using PixelFunction = std::function<std::uint32_t(int x, int y)>;

// A PNG encoded by GDI+ from the pixels, with the 8-byte header in front.
std::vector<std::uint8_t> MakePngImageBytes(int width, int height, const PixelFunction& pixel);
// The same file behind another header, for the refusal cases.
std::vector<std::uint8_t> WithHeader(const std::vector<std::uint8_t>& imageBytes, std::uint32_t tag,
                                     std::uint32_t count);

}  // namespace skin_test
