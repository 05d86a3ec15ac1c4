#include "runtime/images.h"

#include <map>

#include "win/com.h"
#include "win/gdi.h"
#include "win/gdiplus.h"
#include "win/global_memory.h"

namespace WindowRuntime::Images {
namespace {

// A decoded image as a 32-bit premultiplied DIB section, so that painting is
// one AlphaBlend and never decodes again. An empty section: not an image.
using Decoded = win::DibSection;

std::map<const unsigned char*, Decoded>& Cache() {
    static std::map<const unsigned char*, Decoded> cache;
    return cache;
}

// A stream over a copy of the image's bytes; the stream owns the copy.
win::ComPtr<IStream> StreamOver(const ImageBytes& image) {
    win::ComPtr<IStream> stream;
    win::GlobalBlock memory = win::GlobalBlock::Allocate(GMEM_MOVEABLE, image.Size());
    if (!memory) return stream;
    {
        win::GlobalLockGuard lock(memory.Get());
        if (!lock.Data()) return stream;
        CopyMemory(lock.Data(), image.Data(), image.Size());
    }
    if (SUCCEEDED(CreateStreamOnHGlobal(memory.Get(), TRUE, stream.Out()))) memory.Release();
    return stream;
}

// Decodes into a top-down 32-bit DIB section. The stream outlives the GDI+
// bitmap, which may read it lazily; reading the pixels straight into the DIB
// converts them to premultiplied BGRA, what AlphaBlend wants, in one pass.
Decoded DecodeToDib(const ImageBytes& image) {
    using namespace Gdiplus;
    win::ComPtr<IStream> stream = StreamOver(image);
    if (!stream) return {};
    win::gdiplus::Image bitmap;
    if (win::gdiplus::GdipCreateBitmapFromStream(
            stream.Get(), reinterpret_cast<GpBitmap**>(bitmap.Out())) != Ok ||
        !bitmap)
        return {};
    UINT w = 0, h = 0;
    win::gdiplus::GdipGetImageWidth(bitmap.Get(), &w);
    win::gdiplus::GdipGetImageHeight(bitmap.Get(), &h);
    Decoded dib(static_cast<int>(w), static_cast<int>(h));
    if (!dib) return {};
    auto* gpBitmap = static_cast<GpBitmap*>(bitmap.Get());
    BitmapData data{};
    Rect all(0, 0, static_cast<INT>(w), static_cast<INT>(h));
    data.Width = w;
    data.Height = h;
    data.Stride = static_cast<INT>(w * 4);
    data.PixelFormat = PixelFormat32bppPARGB;
    data.Scan0 = dib.Bits();
    if (win::gdiplus::GdipBitmapLockBits(gpBitmap, &all,
                                         ImageLockModeRead | ImageLockModeUserInputBuf,
                                         PixelFormat32bppPARGB, &data) != Ok)
        return {};
    win::gdiplus::GdipBitmapUnlockBits(gpBitmap, &data);
    return dib;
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
