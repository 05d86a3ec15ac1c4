#include "skin/image_loading.h"

#include "skin/memory_stream.h"
#include "skin/skin_library.h"

namespace skin {
namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::uint32_t kImageBytesTag = 1;

std::uint32_t ReadLittleEndian32(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

win::gdiplus::Image LoadImageFromBytes(std::span<const std::uint8_t> imageBytes) {
    if (imageBytes.size() < kHeaderSize) return {};
    if (ReadLittleEndian32(imageBytes.first(4)) != kImageBytesTag) return {};
    const std::uint32_t count = ReadLittleEndian32(imageBytes.subspan(4, 4));
    if (count > imageBytes.size() - kHeaderSize) return {};

    MemoryStream stream;
    if (!stream.Open(imageBytes.subspan(kHeaderSize, count), true)) return {};
    win::gdiplus::Image image;
    if (win::gdiplus::GdipLoadImageFromStream(stream.GetStream(), image.Out()) != Gdiplus::Ok)
        return {};
    win::gdiplus::GdipImageSelectActiveFrame(image.Get(), &FrameDimensionTimeId(), 0);
    // GDI+ decodes lazily and holds its own reference to the stream until the
    // image is disposed; ours ends with `stream`, so the stream, and with it
    // the block it owns, is freed exactly once: when the image is disposed.
    return image;
}

}  // namespace skin
