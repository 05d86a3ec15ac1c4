// The main window moved between monitors of different scales, as the system
// tells it (WM_DPICHANGED): its size, every control's place and font, the
// pictures drawn for the new scale, the system's parts with room for their
// text, and the way back to 100% pixel for pixel.
#include "base/display_scale.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/check_session.h"
#include "app/main_window.h"
#include "app/tests/app_fixture.h"
#include "assets/images.h"
#include "catalogue/catalogue_writer.h"
#include "catalogue/stored_text.h"
#include "probe/testing.h"
#include "runtime/tests/window_test_support.h"
#include "runtime/window_runtime.h"
#include "win/com.h"
#include "win/gdi.h"
#include "win/gdiplus.h"
#include "win/stream.h"

using namespace WindowRuntime;
using namespace Catalogue;

namespace {

std::string OneGame() {
    std::vector<CatalogueRecord> records = {
        {{StoredTextField("英雄联盟"), StoredTextField("竞技"), Int32Field(2000), Int32Field(2048),
          Int32Field(256), Int32Field(8)}},
    };
    return *EncodeCatalogue(records);
}

HWND Main() {
    return GetControlHandle(MainWindow);
}

// What the system sends a window dragged onto a monitor of `dpi`: the new
// scale and the place it suggests, here the screen's top left corner, so
// that the window at 200% still fits the test display and shows whole.
void MoveToScale(unsigned dpi) {
    RECT suggested{0, 0, ScaleToDpi(MainWindow.width, dpi), ScaleToDpi(MainWindow.height, dpi)};
    SendMessageW(Main(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    UpdateWindow(Main());
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    RedrawWindow(Main(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The control's window, for those that have one.
std::vector<std::pair<const ControlDescription*, HWND>> ControlWindows() {
    std::vector<std::pair<const ControlDescription*, HWND>> windows;
    for (std::size_t i = 0; i < MainWindow.controlCount; ++i) {
        const ControlDescription& d = MainWindow.controls[i];
        if (HWND hwnd = GetControlHandle(Control{&MainWindow, d.role}))
            windows.push_back({&d, hwnd});
    }
    return windows;
}

// Pairs of roles of visible controls whose rectangles overlap.
std::set<std::pair<int, int>> OverlappingPairs() {
    std::set<std::pair<int, int>> pairs;
    const auto windows = ControlWindows();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        for (std::size_t j = i + 1; j < windows.size(); ++j) {
            if (!IsWindowVisible(windows[i].second) || !IsWindowVisible(windows[j].second))
                continue;
            const RECT a = WindowTest::ChildRect(windows[i].second);
            const RECT b = WindowTest::ChildRect(windows[j].second);
            RECT both;
            if (IntersectRect(&both, &a, &b))
                pairs.insert({windows[i].first->role, windows[j].first->role});
        }
    }
    return pairs;
}

// The picture as GDI+ decodes it, the way the program draws it.
win::DibSection Decoded(const ImageBytes& image) {
    win::ComPtr<IStream> stream =
        win::StreamOverCopy({reinterpret_cast<const std::uint8_t*>(image.Data()), image.Size()});
    win::gdiplus::Image bitmap;
    if (!stream ||
        win::gdiplus::GdipCreateBitmapFromStream(
            stream.Get(), reinterpret_cast<Gdiplus::GpBitmap**>(bitmap.Out())) != Gdiplus::Ok)
        return {};
    return win::gdiplus::DecodePremultiplied(bitmap.Get());
}

int TextWidth(HWND control, const std::wstring& text) {
    win::MemoryDc dc(nullptr);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    win::SelectedObject selected(dc.Get(), font);
    SIZE size{};
    GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

class DisplayScaleTest : public ::testing::TestWithParam<unsigned> {
  protected:
    void SetUp() override {
        Probe::Testing::SetLocatorFactory([]() -> IDispatch* { return nullptr; });
        AppTest::PlaceCatalogue(OneGame());
        AppTest::StartProgramQuickly();
        ASSERT_EQ(GetFormDpi(MainWindow), kBaseDpi) << "the test display runs at 100%";
    }
    void TearDown() override {
        AppTest::StopProgram();
        Probe::Testing::SetLocatorFactory(nullptr);
    }
};

TEST_P(DisplayScaleTest, EveryPlaceFontAndPictureFollowsTheScale) {
    const unsigned dpi = GetParam();
    const std::set<std::pair<int, int>> overlapsAt96 = OverlappingPairs();
    MoveToScale(dpi);
    EXPECT_EQ(GetFormDpi(MainWindow), dpi);
    RECT window{};
    GetWindowRect(Main(), &window);
    EXPECT_EQ(window.right - window.left, ScaleToDpi(620, dpi));
    EXPECT_EQ(window.bottom - window.top, ScaleToDpi(455, dpi));

    for (const auto& [d, hwnd] : ControlWindows()) {
        const RECT place = WindowTest::ChildRect(hwnd);
        EXPECT_EQ(place.left, ScaleToDpi(d->x, dpi)) << d->name;
        EXPECT_EQ(place.top, ScaleToDpi(d->y, dpi)) << d->name;
        EXPECT_EQ(place.right, ScaleToDpi(d->x + d->width, dpi)) << d->name;
        if (d->kind != ControlKind::DriveBox) {  // its height is its list's, open
            EXPECT_EQ(place.bottom, ScaleToDpi(d->y + d->height, dpi)) << d->name;
        }
        if (d->kind == ControlKind::PictureBox) continue;  // writes no text
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        EXPECT_EQ(font.lfHeight, -ScaleToDpi(d->fontHeight ? d->fontHeight : 12, dpi)) << d->name;
    }
    EXPECT_EQ(OverlappingPairs(), overlapsAt96);

    // The system's parts get room for their text at this scale: the drive
    // box's chosen drive whole in its field, the list's two columns within
    // the list beside its scroll bar.
    HWND box = GetControlHandle(DriveBox);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(box, &info));
    wchar_t text[64] = {};
    GetWindowTextW(box, text, 64);
    ASSERT_NE(text[0], L'\0');
    EXPECT_LE(TextWidth(box, text), info.rcItem.right - info.rcItem.left)
        << "the drive's text is cut";
    HWND list = GetControlHandle(GameList);
    EXPECT_FALSE(GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL) << "the columns run past the list";

    // The title band holds no control: there the page is its picture of
    // this scale, pixel for pixel, not the 100% one stretched. A scale with
    // no drawing of its own (175%) shows the next larger one reduced.
    if (static_cast<unsigned>(kDrawnScalePercents[DrawnScaleIndex(dpi)]) * kBaseDpi != dpi * 100)
        return;
    const win::DibSection drawing = Decoded(Step1Background.ForDpi(dpi));
    ASSERT_TRUE(drawing);
    ASSERT_EQ(drawing.Width(), ScaleToDpi(620, dpi));
    const std::vector<std::uint32_t> shown = WindowTest::SurfacePixels(Main());
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(drawing.Width()) * drawing.Height());
    int differing = 0;
    for (int y = 0; y < ScaleToDpi(80, dpi); ++y)
        for (int x = 0; x < ScaleToDpi(500, dpi); ++x)
            differing += (shown[y * drawing.Width() + x] & 0xFFFFFF) !=
                         (drawing.Bits()[y * drawing.Width() + x] & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
}

TEST_P(DisplayScaleTest, BackAtOneHundredPercentThePageIsAsBeforePixelForPixel) {
    const std::vector<std::uint32_t> before = WindowTest::SurfacePixels(Main());
    MoveToScale(GetParam());
    MoveToScale(kBaseDpi);
    EXPECT_EQ(WindowTest::SurfacePixels(Main()), before);
}

INSTANTIATE_TEST_SUITE_P(Scales, DisplayScaleTest, ::testing::Values(120u, 144u, 168u, 192u));

}  // namespace
