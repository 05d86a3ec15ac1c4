/*
 * Tests LoadImageFromBytes, which takes an 8-byte header followed by PNG bytes and hands them
 * through a MemoryStream to GDI+, and also tests MemoryStream on its own. The cases show the
 * header as two little-endian 32-bit fields. The first must be 1, and the second counts the image
 * bytes after the header; that count must be non-zero and lie within the buffer. Loading tests
 * start the skin library in SetUp, while the stream tests run without it.
 */
#include "skin/image_loading.h"

#include <gtest/gtest.h>

#include "skin/memory_stream.h"
#include "skin/skin_library.h"
#include "skin/tests/test_images.h"
#include "win/testing/process_counts.h"

namespace {

// Straight ARGB with alpha in the top byte, the form GdipBitmapGetPixel reads back, so the alpha
// checks below shift right by 24.
constexpr std::uint32_t kOpaqueRed = 0xFFFF0000;
constexpr std::uint32_t kHalfBlue = 0x800000FF;
constexpr std::uint32_t kClear = 0x00000000;

class ImageLoadingTest : public ::testing::Test {
  protected:
    void SetUp() override { skin::InitSkinLibrary(); }
};

// The loaded image is a bitmap, so the cast lets its pixels be read; colour stays 0 if the call
// does not set it.
Gdiplus::ARGB PixelOf(Gdiplus::GpImage* image, int x, int y) {
    Gdiplus::ARGB colour = 0;
    win::gdiplus::GdipBitmapGetPixel(static_cast<Gdiplus::GpBitmap*>(image), x, y, &colour);
    return colour;
}

TEST_F(ImageLoadingTest, DecodesAPngWithItsAlphaAfterTheLoaderIsGone) {
    const auto bytes = skin_test::MakePngImageBytes(3, 2, [](int x, int) {
        return x == 0 ? kOpaqueRed : x == 1 ? kHalfBlue : kClear;
    });
    // More than the 8 header bytes, so there is an image behind the header.
    ASSERT_GT(bytes.size(), 8u);
    win::gdiplus::Image image = skin::LoadImageFromBytes(bytes);
    ASSERT_TRUE(image);
    UINT width = 0, height = 0;
    win::gdiplus::GdipGetImageWidth(image.Get(), &width);
    win::gdiplus::GdipGetImageHeight(image.Get(), &height);
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(height, 2u);
    EXPECT_EQ(PixelOf(image.Get(), 0, 1), kOpaqueRed);
    EXPECT_EQ(PixelOf(image.Get(), 1, 0) >> 24, 0x80u) << "alpha kept";
    EXPECT_EQ(PixelOf(image.Get(), 2, 1) >> 24, 0u);
}

TEST_F(ImageLoadingTest, RefusesWhatIsNotAWholeImageConstant) {
    const auto good = skin_test::MakePngImageBytes(2, 2, [](int, int) { return kOpaqueRed; });
    // n is the true length after the header, so WithHeader(good, 1, n) would rebuild the valid
    // header; each case below breaks one field of it.
    const auto n = static_cast<std::uint32_t>(good.size() - 8);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"header cut short", {1, 0, 0, 0, 4}},
        {"first field 0", skin_test::WithHeader(good, 0, n)},
        {"first field 2", skin_test::WithHeader(good, 2, n)},
        {"count 0", skin_test::WithHeader(good, 1, 0)},
        {"count one past the array", skin_test::WithHeader(good, 1, n + 1)},
        {"count far past the array", skin_test::WithHeader(good, 1, 0xFFFFFFFF)},
        {"not an image", {1, 0, 0, 0, 5, 0, 0, 0, 'h', 'e', 'l', 'l', 'o'}},
    };
    for (const Case& c : cases) EXPECT_FALSE(skin::LoadImageFromBytes(c.bytes)) << c.what;
    auto trailing = good;
    trailing.push_back(0xEE);
    EXPECT_TRUE(skin::LoadImageFromBytes(trailing)) << "bytes after the count are not read";
}

// Returns the count Release reports after a balancing AddRef, which equals the count before the
// call and leaves it unchanged.
ULONG References(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

// The loader drops its own hold on the stream at once; this is safe only
// because GDI+ keeps a reference of its own until the image is disposed.
TEST_F(ImageLoadingTest, GdiPlusHoldsTheStreamUntilTheImageIsDisposed) {
    const auto bytes = skin_test::MakePngImageBytes(2, 2, [](int, int) { return kHalfBlue; });
    skin::MemoryStream stream;
    // subspan(8) drops the header, so the stream holds only the PNG bytes.
    ASSERT_NE(stream.Open(std::span(bytes).subspan(8), true), nullptr);
    EXPECT_EQ(References(stream.GetStream()), 1u);
    win::gdiplus::Image image;
    ASSERT_EQ(win::gdiplus::GdipLoadImageFromStream(stream.GetStream(), image.Out()), Gdiplus::Ok);
    // Above 1 once GDI+ has loaded from the stream, because GDI+ holds its own reference; Reset
    // brings the count back to 1.
    EXPECT_GT(References(stream.GetStream()), 1u);
    image.Reset();
    EXPECT_EQ(References(stream.GetStream()), 1u);
}

TEST_F(ImageLoadingTest, LoadingAndDisposingFreesEveryStreamAndBlock) {
    // Noise does not compress: each file is about 64 KB.
    std::uint32_t seed = 12345;
    const auto bytes = skin_test::MakePngImageBytes(128, 128, [&seed](int, int) {
        // A linear congruential step gives each pixel a different colour, made opaque by setting
        // the top byte.
        seed = seed * 1103515245u + 12345u;
        return seed | 0xFF000000u;
    });
    ASSERT_GT(bytes.size(), 40000u);
    auto loadAndDispose = [&bytes] {
        win::gdiplus::Image image = skin::LoadImageFromBytes(bytes);
        ASSERT_TRUE(image);
    };
    // Twenty warm-up rounds, so one-time allocations fall before the first reading.
    for (int i = 0; i < 20; ++i) loadAndDispose();
    const std::size_t before = win::testing::CommittedPrivateBytes();
    for (int i = 0; i < 300; ++i) loadAndDispose();
    const std::size_t after = win::testing::CommittedPrivateBytes();
    // 300 lost files would be about 19 MB.
    EXPECT_LT(after, before + 2 * 1024 * 1024) << before << " -> " << after;
}

TEST(MemoryStream, HoldsExactlyTheBytesItWasOpenedWith) {
    // 4097 is one past 4096, and the i * 7 + 1 pattern makes each byte differ from its neighbours,
    // so a short or shifted copy shows.
    for (std::size_t n : {1u, 13u, 4097u}) {
        std::vector<std::uint8_t> bytes(n);
        for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
        skin::MemoryStream stream;
        ASSERT_NE(stream.Open(bytes, true), nullptr);
        EXPECT_EQ(stream.GetSize(), n);
        EXPECT_EQ(stream.GetBytes(), bytes);
    }
}

TEST(MemoryStream, EmptyModeGrowsAsItIsWritten) {
    skin::MemoryStream stream;
    ASSERT_NE(stream.Open({}, false), nullptr);
    EXPECT_EQ(stream.GetSize(), 0u);
    EXPECT_TRUE(stream.GetBytes().empty());
    const char text[] = "grown";
    ULONG written = 0;
    // Five bytes, without the string's terminating zero; the stream grows to hold exactly those.
    ASSERT_EQ(stream.GetStream()->Write(text, 5, &written), S_OK);
    EXPECT_EQ(stream.GetSize(), 5u);
    EXPECT_EQ(stream.GetBytes(), (std::vector<std::uint8_t>{'g', 'r', 'o', 'w', 'n'}));
}

TEST(MemoryStream, FreeLeavesNoStreamBehind) {
    const std::uint8_t bytes[] = {1, 2, 3};
    skin::MemoryStream stream;
    ASSERT_NE(stream.Open(bytes, true), nullptr);
    stream.Free();
    EXPECT_EQ(stream.GetStream(), nullptr);
    EXPECT_EQ(stream.GetSize(), 0u);
    EXPECT_TRUE(stream.GetBytes().empty());
    stream.Free();  // twice is harmless
}

}  // namespace
