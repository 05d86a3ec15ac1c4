/*
 * Builds test images in the program's image layout. MakePngImageBytes fills a row-major pixel
 * vector from the caller's function and wraps it in a GDI+ bitmap. It encodes that bitmap as PNG
 * into a memory stream and puts tag 1 and the PNG's length in front. WithHeader swaps that 8-byte
 * prefix for any tag and count and keeps the file bytes. Any GDI+ or stream failure gives an empty
 * vector.
 */
#include "skin/tests/test_images.h"

#include <windows.h>

#include "skin/memory_stream.h"
#include "win/gdiplus.h"

namespace skin_test {
namespace {

// GDI+'s PNG encoder.
constexpr CLSID kPngEncoder = {
    0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// Lowest byte first: the value 1 becomes 01 00 00 00.
void AppendLittleEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

std::vector<std::uint8_t> MakePngImageBytes(int width, int height, const PixelFunction& pixel) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * width + x] = pixel(x, y);
    win::gdiplus::Image bitmap;
    if (win::gdiplus::GdipCreateBitmapFromScan0(
            width, height, width * 4, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(pixels.data()),
            reinterpret_cast<Gdiplus::GpBitmap**>(bitmap.Out())) != Gdiplus::Ok)
        return {};
    skin::MemoryStream file;
    if (!file.Open({}, false)) return {};
    if (win::gdiplus::GdipSaveImageToStream(bitmap.Get(), file.GetStream(), &kPngEncoder,
                                            nullptr) != Gdiplus::Ok)
        return {};
    const std::vector<std::uint8_t> png = file.GetBytes();
    std::vector<std::uint8_t> out;
    // For a 100-byte PNG the header is 01 00 00 00 64 00 00 00, followed by the 100 bytes.
    AppendLittleEndian32(out, 1);
    AppendLittleEndian32(out, static_cast<std::uint32_t>(png.size()));
    out.insert(out.end(), png.begin(), png.end());
    return out;
}

std::vector<std::uint8_t> WithHeader(const std::vector<std::uint8_t>& imageBytes, std::uint32_t tag,
                                     std::uint32_t count) {
    std::vector<std::uint8_t> out;
    AppendLittleEndian32(out, tag);
    AppendLittleEndian32(out, count);
    // Drops the input's old 8-byte header; an input of 8 bytes or fewer adds nothing, so only the
    // new header is returned.
    if (imageBytes.size() > 8) out.insert(out.end(), imageBytes.begin() + 8, imageBytes.end());
    return out;
}

}  // namespace skin_test
