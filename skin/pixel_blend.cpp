/*
 * Premultiplied blending done with integer channel arithmetic. Scale is the shared rounded
 * multiply, and Clip turns a start and length into a range inside [0, limit). FillOver and
 * CopyOver clip first, then blend each pixel with BlendOver.
 */
#include "skin/pixel_blend.h"

#include <algorithm>

namespace skin {
namespace {

constexpr std::uint32_t kChannel = 0xFF;

// x * alpha / 255, rounded to nearest.
std::uint32_t Scale(std::uint32_t x, std::uint32_t alpha) {
    // Adding 128 and then product >> 8 before the last shift divides by 255 with rounding. For x =
    // 255 and alpha = 128, product is 32768, plus 128 gives 32896, and >> 8 gives 128.
    const std::uint32_t product = x * alpha + 128;
    return (product + (product >> 8)) >> 8;
}

struct Span {
    int from = 0;
    int to = 0;  // exclusive
};

Span Clip(int start, int length, int limit) {
    // Computed in long long so that start + length cannot overflow int; an empty or negative range
    // gives the empty Span.
    const long long from = std::max<long long>(start, 0);
    const long long to = std::min<long long>(static_cast<long long>(start) + length, limit);
    return to > from ? Span{static_cast<int>(from), static_cast<int>(to)} : Span{};
}

}  // namespace

PixelRows SubRows(PixelRows rows, int left, int top, int width, int height) {
    // A corner outside the rows would shift the part's origin, so it is not clipped.
    if (left < 0 || top < 0) return PixelRows{};
    const Span columns = Clip(left, width, rows.width);
    const Span lines = Clip(top, height, rows.height);
    if (columns.to == columns.from || lines.to == lines.from) return PixelRows{};
    // The origin moves by top and left rather than by the clipped starts, which equal them here
    // because both are non-negative.
    return PixelRows{rows.pixels + static_cast<std::ptrdiff_t>(top) * rows.stride + left,
                     columns.to - columns.from, lines.to - lines.from, rows.stride};
}

std::uint32_t Premultiply(std::uint32_t argb) {
    const std::uint32_t alpha = argb >> 24;
    if (alpha == kChannel) return argb;
    return (alpha << 24) | (Scale((argb >> 16) & kChannel, alpha) << 16) |
           (Scale((argb >> 8) & kChannel, alpha) << 8) | Scale(argb & kChannel, alpha);
}

std::uint32_t BlendOver(std::uint32_t under, std::uint32_t over) {
    const std::uint32_t alpha = over >> 24;
    if (alpha == kChannel) return over;
    if (alpha == 0) return under;  // premultiplied: nothing to add either
    // Each channel, alpha included, is the over value plus under scaled by 255 - alpha. The min
    // caps the sum at 255 so it cannot spill into the next channel.
    const std::uint32_t keep = kChannel - alpha;
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t channel =
            ((over >> shift) & kChannel) + Scale((under >> shift) & kChannel, keep);
        result |= std::min(channel, kChannel) << shift;
    }
    return result;
}

void FillOver(PixelRows target, int x, int y, int width, int height, std::uint32_t argb) {
    const Span columns = Clip(x, width, target.width);
    const Span rows = Clip(y, height, target.height);
    const std::uint32_t colour = Premultiply(argb);
    for (int row = rows.from; row < rows.to; ++row) {
        std::uint32_t* line = target.pixels + static_cast<std::ptrdiff_t>(row) * target.stride;
        for (int column = columns.from; column < columns.to; ++column)
            line[column] = BlendOver(line[column], colour);
    }
}

void CopyOver(PixelRows target, int x, int y, ConstPixelRows source) {
    const Span columns = Clip(x, source.width, target.width);
    const Span rows = Clip(y, source.height, target.height);
    for (int row = rows.from; row < rows.to; ++row) {
        std::uint32_t* line = target.pixels + static_cast<std::ptrdiff_t>(row) * target.stride;
        const std::uint32_t* from =
            source.pixels + static_cast<std::ptrdiff_t>(row - y) * source.stride;
        for (int column = columns.from; column < columns.to; ++column)
            line[column] = BlendOver(line[column], from[column - x]);
    }
}

}  // namespace skin
