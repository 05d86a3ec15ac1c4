/*
 * Loads gdiplus.dll once from the system folder, starts GDI+ once per process, and converts GDI+
 * images into premultiplied DIB sections. Every GDI+ call here goes through the resolved function
 * table, so a missing DLL or entry point surfaces as a failing status, never a crash. Images of
 * the section's size are converted in one locked pass straight into its bits. Other sizes are
 * drawn resampled through a GDI+ bitmap laid over those same bits.
 */
#include "win/gdiplus.h"

#include <string>

namespace win::gdiplus {
namespace {

// The system folder's copy, never one planted beside the program.
HMODULE LoadFromSystemFolder() {
    wchar_t folder[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    // n is 0 on failure and at least MAX_PATH when the folder's name does not fit, so nothing is
    // loaded either way.
    if (n == 0 || n >= MAX_PATH) return nullptr;
    return LoadLibraryW((std::wstring(folder) + L"\\gdiplus.dll").c_str());
}

Functions ResolveAll() {
    Functions functions;
    // Loaded for good: GDI+ objects live until the process ends.
    HMODULE dll = LoadFromSystemFolder();
    if (!dll) return functions;
// Each listed name becomes one GetProcAddress lookup, cast to that member's declared type; a name
// the DLL lacks leaves its member null.
#define WIN_GDIPLUS_RESOLVE(name, declared)                      \
    functions.name = reinterpret_cast<decltype(functions.name)>( \
        reinterpret_cast<void*>(GetProcAddress(dll, #name)));
    WIN_GDIPLUS_FUNCTIONS(WIN_GDIPLUS_RESOLVE)
#undef WIN_GDIPLUS_RESOLVE
    return functions;
}

struct Started {
    Gdiplus::GpStatus status = Gdiplus::GdiplusNotInitialized;
    ULONG_PTR token = 0;
};

Started StartOnce() {
    Started started;
    Gdiplus::GdiplusStartupInput input;  // version 1, no callback, background thread on
    started.status = GdiplusStartup(&started.token, &input, nullptr);
    // A failed start keeps its status but reports token 0, as StartToken promises.
    if (started.status != Gdiplus::Ok) started.token = 0;
    return started;
}

const Started& TheStart() {
    // A function-local static is initialized once even when threads race, so startup is attempted
    // once and later calls reread its result.
    static const Started started = StartOnce();
    return started;
}

}  // namespace

const Functions& Resolved() {
    static const Functions functions = ResolveAll();
    return functions;
}

Gdiplus::GpStatus Start() {
    return TheStart().status;
}

ULONG_PTR StartToken() {
    return TheStart().token;
}

namespace {

SIZE ImageSize(Gdiplus::GpImage* image) {
    UINT width = 0, height = 0;
    // Errors are not checked: the counts then stay 0, and a 0 x 0 size makes DecodePremultiplied
    // return an empty section.
    GdipGetImageWidth(image, &width);
    GdipGetImageHeight(image, &height);
    return SIZE{static_cast<LONG>(width), static_cast<LONG>(height)};
}

}  // namespace

bool CopyPremultiplied(Gdiplus::GpImage* image, const DibSection& into) {
    using namespace Gdiplus;
    if (!image || !into) return false;
    const SIZE size = ImageSize(image);
    if (size.cx != into.Width() || size.cy != into.Height()) return false;
    GdiFlush();  // GDI may still be writing into the section
    Rect all(0, 0, into.Width(), into.Height());
    BitmapData data{};
    data.Width = static_cast<UINT>(into.Width());
    data.Height = static_cast<UINT>(into.Height());
    // A positive stride of four bytes a pixel matches the section's top-down rows, so a 100 x 50
    // image fills exactly 20000 bytes from Bits().
    data.Stride = into.Width() * 4;
    data.PixelFormat = PixelFormat32bppPARGB;
    data.Scan0 = into.Bits();
    // A user buffer: GDI+ converts straight into the section, no copy between.
    auto* bitmap = reinterpret_cast<GpBitmap*>(image);
    if (GdipBitmapLockBits(bitmap, &all, ImageLockModeRead | ImageLockModeUserInputBuf,
                           PixelFormat32bppPARGB, &data) != Ok)
        return false;
    GdipBitmapUnlockBits(bitmap, &data);
    return true;
}

DibSection DecodePremultiplied(Gdiplus::GpImage* image) {
    if (!image) return {};
    const SIZE size = ImageSize(image);
    DibSection dib(size.cx, size.cy);
    if (!CopyPremultiplied(image, dib)) return {};
    return dib;
}

DibSection DecodePremultipliedAtSize(Gdiplus::GpImage* image, int width, int height) {
    using namespace Gdiplus;
    if (!image || width <= 0 || height <= 0) return {};
    const SIZE size = ImageSize(image);
    // The same size needs no resampling, so the one-pass conversion is used.
    if (size.cx == width && size.cy == height) return DecodePremultiplied(image);
    DibSection dib(width, height);
    if (!dib) return {};
    GdiFlush();
    // GDI+ draws straight into the section's bits, which it does not own.
    Image target;
    if (GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppPARGB,
                                  reinterpret_cast<BYTE*>(dib.Bits()),
                                  reinterpret_cast<GpBitmap**>(target.Out())) != Ok)
        return {};
    Graphics graphics;
    ImageAttributes edges;
    if (GdipGetImageGraphicsContext(target.Get(), graphics.Out()) != Ok ||
        GdipCreateImageAttributes(edges.Out()) != Ok)
        return {};
    // Source copy writes each resampled pixel, alpha included, instead of blending it over what
    // the section holds.
    GdipSetCompositingMode(graphics.Get(), CompositingModeSourceCopy);
    GdipSetInterpolationMode(graphics.Get(), InterpolationModeHighQualityBicubic);
    GdipSetPixelOffsetMode(graphics.Get(), PixelOffsetModeHighQuality);
    GdipSetImageAttributesWrapMode(edges.Get(), WrapModeTileFlipXY, 0, FALSE);
    const bool drawn =
        GdipDrawImageRectRect(graphics.Get(), image, 0.0f, 0.0f, static_cast<REAL>(width),
                              static_cast<REAL>(height), 0.0f, 0.0f, static_cast<REAL>(size.cx),
                              static_cast<REAL>(size.cy), UnitPixel, edges.Get(), nullptr,
                              nullptr) == Ok;
    // Waits for the drawing to finish before the section is returned and the GDI+ bitmap over its
    // bits is disposed.
    GdipFlush(graphics.Get(), FlushIntentionSync);
    // A failed draw drops the section, so callers never get a half-drawn image.
    return drawn ? std::move(dib) : DibSection{};
}

}  // namespace win::gdiplus
