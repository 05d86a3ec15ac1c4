// Times the recomposition of a 500 x 517 layered window with a few skinned
// children (two buttons, a picture box, a text box with text): the surface,
// the premultiplied DIB and UpdateLayeredWindow, as every look change of a
// child costs. The baseline is one plain BitBlt of a 500 x 517 picture,
// measured in the same run. First and last 100 recompositions are compared
// to show that the cost does not grow with their number. It also times a
// loading bar's step: a picture box widened, the window recomposed.
// Usage: layered_window_bench [recompositions]   (default 1000)
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "skin/png_window.h"
#include "skin/property_bag.h"
#include "win/gdi.h"
#include "win/gdiplus.h"
#include "win/testing/process_counts.h"

namespace {

using Clock = std::chrono::steady_clock;
// The window's size, shared by the background picture, the layered window and the BitBlt baseline
// so the ratio compares like with like.
constexpr int kWidth = 500;
constexpr int kHeight = 517;

// Wall time from `start` to now in milliseconds, as a double so sub-millisecond costs keep their
// fraction.
double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A width x height 32-bit ARGB bitmap filled with a gradient, so the composition has real
// translucent pixels to blend.
win::gdiplus::Image GradientImage(int width, int height) {
    win::gdiplus::Image image;
    win::gdiplus::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr,
                                            reinterpret_cast<Gdiplus::GpBitmap**>(image.Out()));
    auto* bitmap = reinterpret_cast<Gdiplus::GpBitmap*>(image.Get());
    Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData data{};
    // When the bits cannot be locked, the bitmap is returned unfilled.
    if (win::gdiplus::GdipBitmapLockBits(bitmap, &all, Gdiplus::ImageLockModeWrite,
                                         PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return image;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<BYTE*>(data.Scan0) +
                                                     static_cast<std::ptrdiff_t>(y) * data.Stride);
        // More translucent towards the top, as a splash picture's shadow.
        for (int x = 0; x < width; ++x)
            row[x] = (static_cast<std::uint32_t>(64 + 191 * y / height) << 24) |
                     static_cast<std::uint32_t>(x * 255 / width) << 16 | 0x4080;
    }
    win::gdiplus::GdipBitmapUnlockBits(bitmap, &data);
    return image;
}

// The cost of one plain BitBlt of the window's size between two pictures.
double BitBltMilliseconds() {
    // Two same-size pictures, each selected into its own memory DC, so every BitBlt copies one
    // full window's worth of pixels.
    win::DibSection from(kWidth, kHeight), to(kWidth, kHeight);
    win::MemoryDc source(nullptr), target(nullptr);
    win::SelectedObject inSource(source.Get(), from.Get()), inTarget(target.Get(), to.Get());
    constexpr int kRounds = 200;
    // The best run is kept, as the least disturbed by other work.
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kRounds; ++i)
            BitBlt(target.Get(), 0, 0, kWidth, kHeight, source.Get(), 0, 0, SRCCOPY);
        // GDI may batch calls, so the flush makes sure all 200 copies are done before the clock
        // stops.
        GdiFlush();
        best = std::min(best, MillisecondsSince(start) / kRounds);
    }
    return best;
}

// A visible standard control placed at `box` (right and bottom are exclusive edges), marked with
// the skin's control type so the layered window draws it.
HWND SkinnedChild(HWND parent, const char* windowClass, const char* text, RECT box,
                  skin::ControlType type) {
    HWND child = CreateWindowExA(0, windowClass, text, WS_CHILD | WS_VISIBLE, box.left, box.top,
                                 box.right - box.left, box.bottom - box.top, parent, nullptr,
                                 nullptr, nullptr);
    skin::SetProperty(child, skin::Property::Type, type);
    return child;
}

// The middle value of times[from, from + count), found on a copy so `times` keeps its order; for
// an even count it takes the upper middle, e.g. index 50 of 100. The range must lie within `times`
// and count must be positive.
double Median(const std::vector<double>& times, std::size_t from, std::size_t count) {
    std::vector<double> part(times.begin() + static_cast<std::ptrdiff_t>(from),
                             times.begin() + static_cast<std::ptrdiff_t>(from + count));
    std::nth_element(part.begin(), part.begin() + static_cast<std::ptrdiff_t>(count / 2),
                     part.end());
    return part[count / 2];
}

// Arithmetic mean over the same kind of range as Median.
double Average(const std::vector<double>& times, std::size_t from, std::size_t count) {
    return std::accumulate(times.begin() + static_cast<std::ptrdiff_t>(from),
                           times.begin() + static_cast<std::ptrdiff_t>(from + count), 0.0) /
           static_cast<double>(count);
}

}  // namespace

int main(int argc, char** argv) {
    // At least 200 recompositions, so the first and last 100 never overlap; a non-numeric argument
    // reads as 0 and so gives 200.
    const int recompositions = std::max(200, argc > 1 ? std::atoi(argv[1]) : 1000);
    // GDI+ has to be running before any image below is made.
    if (win::gdiplus::Start() != Gdiplus::Ok) {
        std::fprintf(stderr, "GDI+ did not start\n");
        return 1;
    }
    win::gdiplus::Image background = GradientImage(kWidth, kHeight);
    win::gdiplus::Image face = GradientImage(160, 30);
    win::gdiplus::Image hover = GradientImage(160, 30);
    win::gdiplus::Image icon = GradientImage(128, 128);
    // Height -14 asks for a 14-pixel character height; weight 400 is normal.
    win::Font font(CreateFontA(-14, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma"));

    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, kWidth, kHeight, nullptr,
                                  nullptr, nullptr, nullptr);
    skin::PngWindow layered;
    layered.Attach(window);
    layered.SetBackImage(background.Get());
    HWND buttons[2];
    for (int i = 0; i < 2; ++i) {
        // The first button spans x 20-180 and the second 220-380, both y 450-480: 160 x 30, the
        // size of their face and hover images.
        buttons[i] = SkinnedChild(window, "BUTTON", "", {20 + 200 * i, 450, 180 + 200 * i, 480},
                                  skin::kButtonControl);
        skin::SetPointerProperty(buttons[i], skin::Property::NormalImage, face.Get());
        skin::SetPointerProperty(buttons[i], skin::Property::OverlImage, hover.Get());
    }
    HWND picture =
        SkinnedChild(window, "STATIC", "", {186, 100, 314, 228}, skin::kPictureBoxControl);
    skin::SetPointerProperty(picture, skin::Property::BackImage, icon.Get());
    HWND edit = SkinnedChild(window, "EDIT", "a line of text in a text box", {100, 300, 400, 324},
                             skin::kTextBoxControl);
    // FALSE: the font is set without asking the box to repaint.
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    // A mostly opaque white fill (alpha 200) with an opaque grey border, so the text box has both
    // a translucent and an opaque layer to blend.
    skin::SetProperty(edit, skin::Property::BackColor, 0x00FFFFFF);
    skin::SetProperty(edit, skin::Property::BackAlpha, 200);
    skin::SetProperty(edit, skin::Property::OrderColor, 0x00808080);
    skin::SetProperty(edit, skin::Property::OrderAlpha, 255);
    // Called after every child exists and carries its properties.
    layered.AdoptChildren();

    // Measured before the timed loop and before the GDI and memory counts are taken, so its own
    // objects do not show in them.
    const double bitBlt = BitBltMilliseconds();
    const std::size_t gdiBefore = win::testing::LiveGdiObjects();
    const std::size_t memoryBefore = win::testing::CommittedPrivateBytes();
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(recompositions));
    // Steps cycle through four: i = 0 and 1 hover the first and second button, i = 2 and 3 leave
    // them, so each button alternates hover and leave.
    for (int i = 0; i < recompositions; ++i) {
        // A hover and a leave, as the mouse crossing a button gives.
        const Clock::time_point start = Clock::now();
        // SendMessageA returns only once the button's procedure has handled the message, so the
        // interval includes its recomposition.
        SendMessageA(buttons[i % 2], i % 4 < 2 ? WM_MOUSEMOVE : WM_MOUSELEAVE, 0, 0);
        times.push_back(MillisecondsSince(start));
        // As the event loop would: the leave notices the tracking posts.
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
    // Where the time goes, for the same window.
    double compose = 1e300, render = 1e300, present = 1e300;
    // Each part's best of 50 runs is kept, separately, on the same surface.
    for (int i = 0; i < 50; ++i) {
        Clock::time_point start = Clock::now();
        const skin::LayeredSurface surface =
            skin::PngWindow::ComposeSurface(window, skin::PngWindow::ComposeMode::ReturnSurface);
        compose = std::min(compose, MillisecondsSince(start));
        start = Clock::now();
        // Timed as the "caret copy" figure in the output.
        const win::DibSection withCaret = skin::PngWindow::RenderSurface(window, surface, true);
        render = std::min(render, MillisecondsSince(start));
        start = Clock::now();
        // Presents the surface's picture, not the copy made by RenderSurface.
        skin::PngWindow::UpdateLayered(window, surface.Picture());
        present = std::min(present, MillisecondsSince(start));
    }
    // The cost of each layer: the background alone, then each kind of child.
    struct Layer {
        const char* name;
        HWND child;
        skin::ControlType type;
    } layers[] = {{"buttons", buttons[0], skin::kButtonControl},
                  {"", buttons[1], skin::kButtonControl},
                  {"picture box", picture, skin::kPictureBoxControl},
                  {"", edit, skin::kTextBoxControl}};
    // Type 0 unskins every child, so the first measurement is the background alone.
    for (const Layer& layer : layers) skin::SetProperty(layer.child, skin::Property::Type, 0);
    // Best of 30 compositions of the current set of skinned children.
    auto bestCompose = [&] {
        double best = 1e300;
        for (int i = 0; i < 30; ++i) {
            const Clock::time_point start = Clock::now();
            skin::PngWindow::ComposeSurface(window, skin::PngWindow::ComposeMode::ReturnSurface);
            best = std::min(best, MillisecondsSince(start));
        }
        return best;
    };
    std::printf("compose, background only  %.3f ms\n", bestCompose());
    for (const Layer& layer : layers) {
        skin::SetProperty(layer.child, skin::Property::Type, layer.type);
        // The figures are cumulative: each layer turned back on stays on. A layer with an empty
        // name is turned on without a line of its own, so its cost is folded into the next printed
        // figure.
        if (*layer.name) std::printf("  + %-22s %.3f ms\n", layer.name, bestCompose());
    }
    // Its text needs a GDI+ font made from the box's own at every composition.
    char text[64] = {};
    // The box's text fits the buffer, so restoring it below gives back the same text.
    GetWindowTextA(edit, text, sizeof text);
    SetWindowTextA(edit, "");
    std::printf("  + %-22s %.3f ms\n", "text box, empty", bestCompose());
    SetWindowTextA(edit, text);
    std::printf("  + %-22s %.3f ms\n", "its text", bestCompose());
    // A loading bar's step, as the splash takes 20 a second: a picture
    // box one pixel wider, then the whole window recomposed and presented.
    std::vector<double> barSteps;
    // 128 steps, widening the picture box by one pixel each up to the icon's width, 8 pixels high.
    for (int width = 1; width <= 128; ++width) {
        const Clock::time_point start = Clock::now();
        SetWindowPos(picture, nullptr, 0, 0, width, 8,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        skin::PngWindow::ComposeSurface(window, skin::PngWindow::ComposeMode::Present);
        barSteps.push_back(MillisecondsSince(start));
    }
    std::sort(barSteps.begin(), barSteps.end());
    // With 128 sorted steps the median is the element at index 64.
    std::printf("loading bar step          median %.3f ms, best %.3f ms (%zu steps)\n",
                barSteps[barSteps.size() / 2], barSteps.front(), barSteps.size());
    // Taken after every timed section and before the window goes, to compare with the counts from
    // before the loop.
    const std::size_t gdiAfter = win::testing::LiveGdiObjects();
    const std::size_t memoryAfter = win::testing::CommittedPrivateBytes();
    // Destroyed while the images and font its children point at are still alive; those locals go
    // only when main returns.
    DestroyWindow(window);

    // Sorted on a copy: Median and Average of the first and last 100 and of each tenth need the
    // recording order.
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const double mean = Average(times, 0, times.size());
    const double median = sorted[sorted.size() / 2];
    const double first = Average(times, 0, 100);
    const double last = Average(times, times.size() - 100, 100);
    std::printf("layered window %dx%d, 2 buttons, a picture box, a text box\n", kWidth, kHeight);
    std::printf("recompositions            %d\n", recompositions);
    std::printf("per recomposition         mean %.3f ms, median %.3f ms, best %.3f ms\n", mean,
                median, sorted.front());
    std::printf("plain BitBlt %dx%d      %.3f ms\n", kWidth, kHeight, bitBlt);
    std::printf("ratio (median / BitBlt)   %.1f\n", median / bitBlt);
    std::printf(
        "best parts                compose %.3f ms, caret copy %.3f ms, "
        "UpdateLayeredWindow %.3f ms\n",
        compose, render, present);
    std::printf("first 100                 mean %.3f ms, median %.3f ms\n", first,
                Median(times, 0, 100));
    std::printf("last 100                  mean %.3f ms, median %.3f ms (mean %.2fx the first)\n",
                last, Median(times, times.size() - 100, 100), last / first);
    std::printf("median per tenth          ");
    // 1000 recompositions give tenths of 100; a remainder, e.g. the last 5 of 1005, falls in no
    // tenth.
    const std::size_t tenth = times.size() / 10;
    for (int part = 0; part < 10; ++part)
        std::printf("%.2f ", Median(times, static_cast<std::size_t>(part) * tenth, tenth));
    std::printf("ms\n");
    std::printf("GDI objects               %zu -> %zu\n", gdiBefore, gdiAfter);
    // 1048576 bytes to a MiB.
    std::printf("committed private memory  %.1f MB -> %.1f MB\n", memoryBefore / 1048576.0,
                memoryAfter / 1048576.0);
    // The line tools/bench.sh gathers (skin/ keeps to its own headers, so the
    // format of tools/bench/bench_line.h is written out here).
    std::printf(
        "BENCH layered_recomposition %.6g ms %.6g Layered %dx%d window recomposed on a button's "
        "hover (median) | one plain BitBlt of %dx%d\n",
        median, bitBlt, kWidth, kHeight, kWidth, kHeight);
    return 0;
}
