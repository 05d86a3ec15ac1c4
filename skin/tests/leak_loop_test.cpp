#include <gtest/gtest.h>

#include <cstdio>

#include "skin/png_button.h"
#include "skin/png_picture_box.h"
#include "skin/skin_library.h"
#include "skin/tests/test_images.h"
#include "skin/tests/window_fixture.h"
#include "win/testing/process_counts.h"

namespace {

struct Counts {
    std::size_t gdiObjects, windows, privateBytes;
};

Counts Now() {
    return {win::testing::LiveGdiObjects(), win::testing::LiveWindows(),
            win::testing::CommittedPrivateBytes()};
}

// Binds, paints and destroys skinned controls over and over: a form that
// hosts them, a picture box and a button with images decoded for them, a
// tooltip, state changes that redraw.
TEST(SkinLeakLoop, BindingPaintingAndDestroyingLeavesNothingBehind) {
    skin::InitSkinLibrary();
    HWND host = skin_test::CreateTestParent(40, 40, 220, 160);
    ASSERT_NE(host, nullptr);
    const auto icon = skin_test::MakePngImageBytes(
        48, 48, [](int x, int y) { return (x + y) % 3 ? 0x80FF0000u : 0xFF00FF00u; });
    const auto face = skin_test::MakePngImageBytes(60, 24, [](int, int) { return 0xFF0000FFu; });
    win::gdiplus::Image shared = skin_test::SolidImage(60, 24, 0xFFFFFF00);

    auto round = [&] {
        HWND form = skin_test::CreateTestParent(10, 10, 200, 140, host);
        skin::PngPictureBox box;
        box.Create(form, 10, 10, 48, 48);
        box.SetImageFromBytes(icon);
        box.SetToolTip("icon");
        skin::PngButton button;
        HWND pushButton = CreateWindowExW(0, L"Button", L"go", WS_CHILD | WS_VISIBLE, 70, 10, 60,
                                          24, form, nullptr, nullptr, nullptr);
        button.Attach(pushButton, shared.Get());
        button.SetImagesFromBytes(std::nullopt, face, face);
        button.SetToolTip("button", 2);
        skin_test::Pump();
        SendMessageW(pushButton, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        SendMessageW(pushButton, BM_SETSTATE, 1, 0);
        box.SetImageFromBytes(icon);  // replaces, and disposes of, the first decoded icon
        skin_test::Pump();
        DestroyWindow(form);
    };
    for (int i = 0; i < 10; ++i) round();  // the tooltip window and GDI+'s caches
    skin_test::Pump();
    const Counts before = Now();
    for (int i = 0; i < 300; ++i) round();
    skin_test::Pump();
    const Counts after = Now();
    std::printf(
        "live GDI objects %zu -> %zu, windows %zu -> %zu, committed private %zu -> %zu KB\n",
        before.gdiObjects, after.gdiObjects, before.windows, after.windows,
        before.privateBytes / 1024, after.privateBytes / 1024);
    EXPECT_GT(before.gdiObjects, 0u)
        << "0 is a count that failed: the GDI check would check nothing";
    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    EXPECT_EQ(after.windows, before.windows);
    // Each round decodes three images of 5 to 10 KB and caches two bitmaps;
    // a leak of any would pass 1 MB long before 300 rounds.
    EXPECT_LT(after.privateBytes, before.privateBytes + 1024 * 1024);
    DestroyWindow(host);
}

}  // namespace
