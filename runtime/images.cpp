#include "runtime/images.h"

#include <map>

#include "win/com.h"
#include "win/gdi.h"
#include "win/gdiplus.h"
#include "win/stream.h"

namespace WindowRuntime::Images {
namespace {

// A decoded image as a 32-bit premultiplied DIB section, so that painting is
// one AlphaBlend and never decodes again. An empty section: not an image.
using Decoded = win::DibSection;

std::map<const unsigned char*, Decoded>& Cache() {
    static std::map<const unsigned char*, Decoded> cache;
    return cache;
}

// Decodes into a top-down premultiplied 32-bit DIB section, what AlphaBlend
// wants. The stream outlives the GDI+ bitmap, which may read it lazily.
Decoded DecodeToDib(const ImageBytes& image) {
    win::ComPtr<IStream> stream =
        win::StreamOverCopy({reinterpret_cast<const std::uint8_t*>(image.Data()), image.Size()});
    if (!stream) return {};
    win::gdiplus::Image bitmap;
    if (win::gdiplus::GdipCreateBitmapFromStream(
            stream.Get(), reinterpret_cast<Gdiplus::GpBitmap**>(bitmap.Out())) != Gdiplus::Ok)
        return {};
    return win::gdiplus::DecodePremultiplied(bitmap.Get());
}

const Decoded& Decode(const ImageBytes& image) {
    auto found = Cache().find(image.raw);
    if (found != Cache().end()) return found->second;
    return Cache().emplace(image.raw, DecodeToDib(image)).first->second;
}

void Blend(HDC dc, const Decoded& decoded, const RECT& target, int sx, int sy, int sw, int sh) {
    if (!decoded || sw <= 0 || sh <= 0) return;
    win::MemoryDc source(dc);
    if (!source) return;
    win::SelectedObject selected(source.Get(), decoded.Get());
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    SetStretchBltMode(dc, HALFTONE);
    AlphaBlend(dc, target.left, target.top, target.right - target.left, target.bottom - target.top,
               source.Get(), sx, sy, sw, sh, blend);
}

}  // namespace

bool Start() {
    return win::gdiplus::Start() == Gdiplus::Ok;
}

SIZE GetImageSize(const ImageBytes& image) {
    const Decoded& decoded = Decode(image);
    return SIZE{decoded.Width(), decoded.Height()};
}

void DrawImage(HDC dc, const ImageBytes& image, const RECT& target) {
    const Decoded& decoded = Decode(image);
    Blend(dc, decoded, target, 0, 0, decoded.Width(), decoded.Height());
}

}  // namespace WindowRuntime::Images
