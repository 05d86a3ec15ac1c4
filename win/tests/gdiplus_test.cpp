/*
 * Tests the GDI+ wrapper. GDI+ must be reached by name, with the DLL loaded on first use rather
 * than listed in the import table. Startup must happen once per process. Owners of GDI+ objects
 * must empty on a failed create and hand over on a move. Decoding must give premultiplied DIB
 * sections of the size asked. Each GDI+ test calls Start first, and repeat calls return Ok with
 * the first token, so no test depends on another having run. The last test covers StreamOverCopy,
 * an IStream over a copy of a byte span.
 */
#include "win/gdiplus.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "win/stream.h"

namespace {

// The DLL names in this program's import table.
std::vector<std::string> ImportedDlls() {
    // GetModuleHandleW(nullptr) gives this executable's load address. The PE headers are mapped
    // there, so each relative address in them is an offset from base.
    auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleW(nullptr));
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    // e_lfanew is the offset of the NT headers from the start of the DOS header.
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::vector<std::string> names;
    // The import directory is an array of descriptors, ended by one whose Name is zero. Each Name
    // is the relative address of a DLL's name string.
    auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
    // A zero VirtualAddress means the program has no import table, so no descriptor is read.
    for (; directory.VirtualAddress && entry->Name; ++entry) {
        std::string name(reinterpret_cast<const char*>(base + entry->Name));
        // Names keep the case they were linked with, such as "KERNEL32.dll", so they are
        // lowercased before being compared with "gdiplus.dll".
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        names.push_back(name);
    }
    return names;
}

TEST(GdiPlus, IsNotImportedButResolvedByNameWhenFirstCalled) {
    const auto dlls = ImportedDlls();
    // With an empty list the check below would pass without looking at anything.
    ASSERT_FALSE(dlls.empty());
    for (const std::string& dll : dlls) EXPECT_NE(dll, "gdiplus.dll");
    // Resolving is what loads the DLL. The GetModuleHandleA check below shows it is loaded even
    // though nothing imports it.
    const win::gdiplus::Functions& functions = win::gdiplus::Resolved();
    EXPECT_NE(functions.GdiplusStartup, nullptr);
    EXPECT_NE(functions.GdipCreateFromHDC, nullptr);
    EXPECT_NE(functions.GdipDrawString, nullptr);
    EXPECT_NE(GetModuleHandleA("gdiplus.dll"), nullptr);
}

TEST(GdiPlus, StartsOnceForTheProcess) {
    ASSERT_EQ(win::gdiplus::Start(), Gdiplus::Ok);
    const ULONG_PTR token = win::gdiplus::StartToken();
    EXPECT_NE(token, 0u);
    // A second Start returns Ok without starting again, so the token is still the first one.
    EXPECT_EQ(win::gdiplus::Start(), Gdiplus::Ok);
    EXPECT_EQ(win::gdiplus::StartToken(), token);
}

TEST(GdiPlusOwner, AFailedCreateLeavesTheOwnerEmpty) {
    ASSERT_EQ(win::gdiplus::Start(), Gdiplus::Ok);
    win::gdiplus::Image image;
    // A null scan0 with stride 0 lets GDI+ allocate the 2 x 2 pixels itself.
    ASSERT_EQ(
        win::gdiplus::GdipCreateBitmapFromScan0(2, 2, 0, PixelFormat32bppARGB, nullptr,
                                                reinterpret_cast<Gdiplus::GpBitmap**>(image.Out())),
        Gdiplus::Ok);
    ASSERT_TRUE(image);
    // Out() disposes of the bitmap held and nulls the slot before the call.
    EXPECT_NE(win::gdiplus::GdipCreateBitmapFromStream(
                  nullptr, reinterpret_cast<Gdiplus::GpBitmap**>(image.Out())),
              Gdiplus::Ok);
    // The create from a null stream failed after Out() had nulled the slot, so the owner is empty
    // rather than still holding the first bitmap.
    EXPECT_FALSE(image);
}

TEST(GdiPlusOwner, MovingHandsOverTheObject) {
    ASSERT_EQ(win::gdiplus::Start(), Gdiplus::Ok);
    win::gdiplus::Brush first;
    ASSERT_EQ(win::gdiplus::GdipCreateSolidFill(
                  0xFF00FF00, reinterpret_cast<Gdiplus::GpSolidFill**>(first.Out())),
              Gdiplus::Ok);
    Gdiplus::GpBrush* raw = first.Get();
    // The move leaves first empty, so only second disposes of the brush.
    win::gdiplus::Brush second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(second.Get(), raw);
    Gdiplus::ARGB colour = 0;
    // Reading the colour through second shows the brush is still alive after the move.
    EXPECT_EQ(win::gdiplus::GdipGetSolidFillColor(static_cast<Gdiplus::GpSolidFill*>(second.Get()),
                                                  &colour),
              Gdiplus::Ok);
}

TEST(GdiPlusGraphics, DrawsIntoADeviceContext) {
    ASSERT_EQ(win::gdiplus::Start(), Gdiplus::Ok);
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    // A height of -2 makes the DIB top-down, so bits[0] is the top-left pixel. At 32 bits and 2 x
    // 2, index 3 is the bottom-right pixel.
    info.bmiHeader = {sizeof info.bmiHeader, 2, -2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, dib);
    {
        // The Graphics is destroyed at the closing brace, before the bits are read below.
        win::gdiplus::Graphics graphics;
        ASSERT_EQ(win::gdiplus::GdipCreateFromHDC(dc, graphics.Out()), Gdiplus::Ok);
        // 0xFF0000FF is opaque blue in ARGB. A 32-bit DIB pixel read as a uint32 is 0x00RRGGBB in
        // its low 24 bits, so blue reads as 0x0000FF.
        win::gdiplus::GdipGraphicsClear(graphics.Get(), 0xFF0000FF);
    }
    // GdiFlush makes GDI finish any batched drawing before the CPU reads the DIB's bits directly.
    GdiFlush();
    EXPECT_EQ(static_cast<const std::uint32_t*>(bits)[3] & 0xFFFFFF, 0x0000FFu);
    // The original bitmap is selected back before DeleteObject, because a bitmap still selected
    // into a DC is not deleted.
    SelectObject(dc, old);
    DeleteObject(dib);
    DeleteDC(dc);
}

// A 2 x 1 GDI+ bitmap: an opaque red pixel, then blue at half alpha.
win::gdiplus::Image TwoPixels() {
    win::gdiplus::Image image;
    // If this create fails, the returned Image is empty, which the tests using it check.
    win::gdiplus::GdipCreateBitmapFromScan0(2, 1, 0, PixelFormat32bppARGB, nullptr,
                                            reinterpret_cast<Gdiplus::GpBitmap**>(image.Out()));
    auto* bitmap = reinterpret_cast<Gdiplus::GpBitmap*>(image.Get());
    Gdiplus::Rect all(0, 0, 2, 1);
    Gdiplus::BitmapData data{};
    // The lock uses the bitmap's own unpremultiplied ARGB format, so the values below are written
    // as plain 0xAARRGGBB.
    if (win::gdiplus::GdipBitmapLockBits(bitmap, &all, Gdiplus::ImageLockModeWrite,
                                         PixelFormat32bppARGB, &data) == Gdiplus::Ok) {
        auto* row = static_cast<std::uint32_t*>(data.Scan0);
        row[0] = 0xFFFF0000;
        row[1] = 0x800000FF;
        // Unlocking writes the locked pixels back into the bitmap.
        win::gdiplus::GdipBitmapUnlockBits(bitmap, &data);
    }
    return image;
}

TEST(DecodePremultiplied, GivesPremultipliedPixelsOfTheImagesSize) {
    ASSERT_EQ(win::gdiplus::Start(), Gdiplus::Ok);
    const win::gdiplus::Image image = TwoPixels();
    ASSERT_TRUE(image);
    const win::DibSection dib = win::gdiplus::DecodePremultiplied(image.Get());
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib.Width(), 2);
    EXPECT_EQ(dib.Height(), 1);
    EXPECT_EQ(dib.Pixel(0, 0), 0xFFFF0000u);
    // Premultiplying scales each colour channel by alpha / 255: blue 0xFF x 0x80 / 0xFF = 0x80,
    // giving 0x80000080. The opaque red pixel is unchanged.
    EXPECT_EQ(dib.Pixel(1, 0), 0x80000080u) << "half-transparent blue, premultiplied";
    // A null image gives an empty section rather than a crash.
    EXPECT_FALSE(win::gdiplus::DecodePremultiplied(nullptr));
}

TEST(CopyPremultiplied, RefusesASectionOfAnotherSizeAndLeavesItAlone) {
    ASSERT_EQ(win::gdiplus::Start(), Gdiplus::Ok);
    const win::gdiplus::Image image = TwoPixels();
    win::DibSection wider(3, 1);
    ASSERT_TRUE(wider);
    wider.Bits()[0] = 0x12345678;
    // The image is 2 x 1 and the section is 3 x 1, so the copy is refused.
    EXPECT_FALSE(win::gdiplus::CopyPremultiplied(image.Get(), wider));
    // The marker value is still there, so nothing was written on refusal.
    EXPECT_EQ(wider.Pixel(0, 0), 0x12345678u);
}

// A picture drawn for 200% shown at 175%: reduced to exactly the size asked,
// opaque to its edges as the picture is (Windows' GDI+ fades a resampled
// border into transparency unless told how to treat the edges), its two
// colours still in their halves; at its own size, the picture unchanged.
TEST(DecodePremultipliedAtSize, ReducesWithTheEdgesKeptOpaque) {
    ASSERT_EQ(win::gdiplus::Start(), Gdiplus::Ok);
    // The picture is 16 x 8: columns 0 to 7 are red and columns 8 to 15 are blue.
    std::vector<std::uint32_t> pixels(16 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) pixels[y * 16 + x] = x < 8 ? 0xFFFF0000u : 0xFF0000FFu;
    win::gdiplus::Image image;
    // The stride is 16 pixels x 4 bytes. The bitmap reads from `pixels`, which lives to the end of
    // the test.
    ASSERT_EQ(win::gdiplus::GdipCreateBitmapFromScan0(
                  16, 8, 16 * 4, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(pixels.data()),
                  reinterpret_cast<Gdiplus::GpBitmap**>(image.Out())),
              Gdiplus::Ok);
    // 14 x 7 is 7/8 of 16 x 8, the same ratio as 175% to 200%.
    const win::DibSection reduced = win::gdiplus::DecodePremultipliedAtSize(image.Get(), 14, 7);
    ASSERT_TRUE(reduced);
    ASSERT_EQ(reduced.Width(), 14);
    ASSERT_EQ(reduced.Height(), 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 14; ++x) EXPECT_EQ(reduced.Pixel(x, y) >> 24, 0xFFu) << x << "," << y;
    // The corners lie far from the colour boundary, so resampling leaves them pure.
    EXPECT_EQ(reduced.Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(reduced.Pixel(13, 6), 0xFF0000FFu);
    // At its own size it is the picture as it is.
    const win::DibSection same = win::gdiplus::DecodePremultipliedAtSize(image.Get(), 16, 8);
    ASSERT_TRUE(same);
    // Columns 7 and 8 straddle the boundary. At the original size nothing is resampled, so they
    // stay unmixed.
    EXPECT_EQ(same.Pixel(7, 3), 0xFFFF0000u);
    EXPECT_EQ(same.Pixel(8, 3), 0xFF0000FFu);
    // A zero width gives an empty section.
    EXPECT_FALSE(win::gdiplus::DecodePremultipliedAtSize(image.Get(), 0, 7));
}

TEST(StreamOverCopy, HoldsExactlyTheBytesWhateverTheBlockRoundsTo) {
    const std::uint8_t bytes[] = {1, 2, 3, 4, 5};
    // The stream must report exactly 5 bytes, even if the memory behind it was rounded up to a
    // larger block.
    win::ComPtr<IStream> stream = win::StreamOverCopy(bytes);
    ASSERT_TRUE(stream);
    STATSTG status{};
    ASSERT_EQ(stream->Stat(&status, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(status.cbSize.QuadPart, 5u);
    std::uint8_t back[8] = {};
    ULONG read = 0;
    // Asking for 8 bytes shows the read stops at the stream's 5.
    stream->Read(back, sizeof back, &read);
    EXPECT_EQ(read, 5u);
    EXPECT_EQ(std::memcmp(back, bytes, 5), 0);
    // An empty span still gives a stream, with a size of 0.
    win::ComPtr<IStream> empty = win::StreamOverCopy({});
    ASSERT_TRUE(empty);
    ASSERT_EQ(empty->Stat(&status, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(status.cbSize.QuadPart, 0u);
}

}  // namespace
