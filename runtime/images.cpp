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

// A drawing decoded at its own size, or resampled to a size between two
// drawn scales; one entry per drawing and size.
struct Key {
    const unsigned char* raw;
    LONG width, height;  // 0 x 0: the drawing's own size
    auto operator<=>(const Key&) const = default;
};

std::map<Key, Decoded>& Cache() {
    static std::map<Key, Decoded> cache;
    return cache;
}

// Decodes into a top-down premultiplied 32-bit DIB section, what AlphaBlend
// wants, at `size` or, for {0, 0}, the drawing's own. The stream outlives the
// GDI+ bitmap, which may read it lazily.
Decoded DecodeToDib(const ImageBytes& image, SIZE size) {
    win::ComPtr<IStream> stream =
        win::StreamOverCopy({reinterpret_cast<const std::uint8_t*>(image.Data()), image.Size()});
    if (!stream) return {};
    win::gdiplus::Image bitmap;
    if (win::gdiplus::GdipCreateBitmapFromStream(
            stream.Get(), reinterpret_cast<Gdiplus::GpBitmap**>(bitmap.Out())) != Gdiplus::Ok)
        return {};
    if (size.cx == 0 && size.cy == 0) return win::gdiplus::DecodePremultiplied(bitmap.Get());
    return win::gdiplus::DecodePremultipliedAtSize(bitmap.Get(), size.cx, size.cy);
}

const Decoded& Decode(const ImageBytes& image, SIZE size = {0, 0}) {
    const Key key{image.raw, size.cx, size.cy};
    auto found = Cache().find(key);
    if (found != Cache().end()) return found->second;
    return Cache().emplace(key, DecodeToDib(image, size)).first->second;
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

void DrawImage(HDC dc, const ImageBytes& image, const RECT& target, unsigned dpi) {
    const ImageBytes& drawing = image.ForDpi(dpi);
    const Decoded* decoded = &Decode(drawing);
    // A drawing of a larger scale than the display's is reduced once with a
    // good filter, not stretched on every paint by a blend that only drops
    // pixels; a drawing already larger than its place only at 100% is a
    // picture the layout stretches on purpose, as before.
    const SIZE place{target.right - target.left, target.bottom - target.top};
    if (&drawing != &image && *decoded &&
        (decoded->Width() != place.cx || decoded->Height() != place.cy) && place.cx > 0 &&
        place.cy > 0 && place.cx <= decoded->Width() && place.cy <= decoded->Height())
        decoded = &Decode(drawing, place);
    Blend(dc, *decoded, target, 0, 0, decoded->Width(), decoded->Height());
}

}  // namespace WindowRuntime::Images
