#pragma once
#include <cstdint>

// Source-over blending of premultiplied 32-bit pixels (0xAARRGGBB), for the
// simple draws of a layered window's composition that GDI+ does slowly: a
// solid fill and an image at its own size.
namespace skin {

// Premultiplied pixels in rows of `stride` pixels, row 0 first.
struct PixelRows {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};
struct ConstPixelRows {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// The part of `rows` from (left, top), width x height, clipped to the rows and
// addressed from that corner, so that drawing into it touches nothing outside.
// Empty when nothing of the part lies inside.
PixelRows SubRows(PixelRows rows, int left, int top, int width, int height);

// A straight-alpha colour in its premultiplied form.
std::uint32_t Premultiply(std::uint32_t argb);
// `over` (premultiplied) blended over `under` (premultiplied).
std::uint32_t BlendOver(std::uint32_t under, std::uint32_t over);

// Fills the rectangle, clipped to the pixels, with a straight-alpha colour
// blended over what is there.
void FillOver(PixelRows target, int x, int y, int width, int height, std::uint32_t argb);
// Blends the source's pixels over the target with the source's top-left at
// (x, y), clipped to the target.
void CopyOver(PixelRows target, int x, int y, ConstPixelRows source);

}  // namespace skin
