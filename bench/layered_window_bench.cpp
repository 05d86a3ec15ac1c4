// Times the recomposition of a 500 x 517 layered window with a few skinned
// children (two buttons, a picture box, a text box with text) on a button's
// hover and leave, as every look change of a child costs: the child's
// rectangle of the window's kept surface repainted and handed to
// UpdateLayeredWindow. The baseline is one plain BitBlt of a 500 x 517
// picture, measured in the same run. First and last 100 recompositions are
// compared to show that the cost does not grow with their number. It prints
// the stages of one recomposition and of a whole composition, the allocations
// per recomposition, and times a loading bar's step: a picture box widened,
// what it covered and covers recomposed.
// Usage: layered_window_bench [recompositions]   (default 1000)
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <numeric>
#include <vector>

#include "skin/kept_surface.h"
#include "skin/layered_render.h"
#include "skin/png_window.h"
#include "skin/property_bag.h"
#include "win/gdi.h"
#include "win/gdiplus.h"
#include "win/testing/process_counts.h"
#include "win/text.h"

// Every allocation through operator new in the process, to count those of a
// recomposition.
std::atomic<std::size_t> gAllocations{0};

// Counts every allocation through new; a zero-size request asks malloc for one byte, since a
// successful new must yield a non-null pointer.
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
// Both deletes free with std::free to match the malloc above; the sized form ignores the size.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using Clock = std::chrono::steady_clock;
// The window's size, also used for the BitBlt baseline so the two figures cover the same number of
// pixels.
constexpr int kWidth = 500;
constexpr int kHeight = 517;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Builds a 32-bit ARGB bitmap filled with a gradient; if the bits cannot be locked the image is
// returned with its contents left as created.
win::gdiplus::Image GradientImage(int width, int height) {
    win::gdiplus::Image image;
    win::gdiplus::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr,
                                            reinterpret_cast<Gdiplus::GpBitmap**>(image.Out()));
    auto* bitmap = reinterpret_cast<Gdiplus::GpBitmap*>(image.Get());
    Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData data{};
    if (win::gdiplus::GdipBitmapLockBits(bitmap, &all, Gdiplus::ImageLockModeWrite,
                                         PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return image;
    for (int y = 0; y < height; ++y) {
        // Rows are addressed through Stride, which need not equal width * 4.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<BYTE*>(data.Scan0) +
                                                     static_cast<std::ptrdiff_t>(y) * data.Stride);
        // More translucent towards the top, as a splash picture's shadow.
        for (int x = 0; x < width; ++x)
            row[x] = (static_cast<std::uint32_t>(64 + 191 * y / height) << 24) |
                     static_cast<std::uint32_t>(x * 255 / width) << 16 | 0x4080;
    }
    // Unlocking writes the filled rows back into the bitmap.
    win::gdiplus::GdipBitmapUnlockBits(bitmap, &data);
    return image;
}

// The cost of one plain BitBlt of the window's size between two pictures.
double BitBltMilliseconds() {
    // Two window-sized DIB sections, each selected into its own memory DC, so the copy runs
    // between pictures in memory.
    win::DibSection from(kWidth, kHeight), to(kWidth, kHeight);
    win::MemoryDc source(nullptr), target(nullptr);
    win::SelectedObject inSource(source.Get(), from.Get()), inTarget(target.Get(), to.Get());
    // 200 copies per run, best of 5 runs, divided back to one copy; GdiFlush makes queued GDI
    // calls finish before the clock is read.
    constexpr int kRounds = 200;
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kRounds; ++i)
            BitBlt(target.Get(), 0, 0, kWidth, kHeight, source.Get(), 0, 0, SRCCOPY);
        GdiFlush();
        best = std::min(best, MillisecondsSince(start) / kRounds);
    }
    return best;
}

// Creates a visible child of the given class and box and tags it with the skin control type the
// drawing goes by.
HWND SkinnedChild(HWND parent, const char* windowClass, const char* text, RECT box,
                  skin::ControlType type) {
    HWND child =
        CreateWindowExW(0, win::Utf8ToUtf16(windowClass).c_str(), win::Utf8ToUtf16(text).c_str(),
                        WS_CHILD | WS_VISIBLE, box.left, box.top, box.right - box.left,
                        box.bottom - box.top, parent, nullptr, nullptr, nullptr);
    skin::SetProperty(child, skin::Property::Type, type);
    return child;
}

// Returns -1 when the sizes differ; pixels are indexed with the stride, so padding past the width
// is never compared.
int CountDifferingPixels(const skin::PixelRows& one, const skin::PixelRows& other) {
    if (one.width != other.width || one.height != other.height) return -1;
    // Pending GDI drawing is flushed so the DIB memory read below holds the finished picture.
    GdiFlush();
    int differing = 0;
    for (int y = 0; y < one.height; ++y)
        for (int x = 0; x < one.width; ++x)
            differing += one.pixels[y * one.stride + x] != other.pixels[y * other.stride + x];
    return differing;
}

// Copies the range and partially sorts it; for an even count this is the upper middle, index 50 of
// 100.
double Median(const std::vector<double>& times, std::size_t from, std::size_t count) {
    std::vector<double> part(times.begin() + static_cast<std::ptrdiff_t>(from),
                             times.begin() + static_cast<std::ptrdiff_t>(from + count));
    std::nth_element(part.begin(), part.begin() + static_cast<std::ptrdiff_t>(count / 2),
                     part.end());
    return part[count / 2];
}

// Callers pass 100 or the whole run, never zero, so the division is defined.
double Average(const std::vector<double>& times, std::size_t from, std::size_t count) {
    return std::accumulate(times.begin() + static_cast<std::ptrdiff_t>(from),
                           times.begin() + static_cast<std::ptrdiff_t>(from + count), 0.0) /
           static_cast<double>(count);
}

}  // namespace

int main(int argc, char** argv) {
    // At least 200, so the first and last 100 never overlap and each tenth has at least 20 times;
    // a bad argument gives 0 and so 200.
    const int recompositions = std::max(200, argc > 1 ? std::atoi(argv[1]) : 1000);
    // GDI+ must be running before any of the images below are made.
    if (win::gdiplus::Start() != Gdiplus::Ok) {
        std::fprintf(stderr, "GDI+ did not start\n");
        return 1;
    }
    win::gdiplus::Image background = GradientImage(kWidth, kHeight);
    win::gdiplus::Image face = GradientImage(160, 30);
    win::gdiplus::Image hover = GradientImage(160, 30);
    win::gdiplus::Image icon = GradientImage(128, 128);
    // A negative height asks for a character height of 14 pixels.
    win::Font font(CreateFontW(-14, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));

    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, kWidth, kHeight, nullptr,
                                  nullptr, nullptr, nullptr);
    skin::PngWindow layered;
    layered.Attach(window);
    layered.SetBackImage(background.Get());
    HWND buttons[2];
    for (int i = 0; i < 2; ++i) {
        // Button 0 spans 20 to 180 and button 1 220 to 380, both 30 high, matching the 160 x 30
        // face and hover images.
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
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    skin::SetProperty(edit, skin::Property::BackColor, 0x00FFFFFF);
    skin::SetProperty(edit, skin::Property::BackAlpha, 200);
    skin::SetProperty(edit, skin::Property::OrderColor, 0x00808080);
    skin::SetProperty(edit, skin::Property::OrderAlpha, 255);
    // Called once every child exists and carries its properties.
    layered.AdoptChildren();

    // Measured before the hovers, in the same process, so the ratio below compares like
    // conditions.
    const double bitBlt = BitBltMilliseconds();
    // Counts taken before the loop, set against those after it to show whether recompositions leak
    // GDI objects or memory.
    const std::size_t gdiBefore = win::testing::LiveGdiObjects();
    const std::size_t memoryBefore = win::testing::CommittedPrivateBytes();
    const std::size_t allocationsBefore = gAllocations;
    std::vector<double> times;
    // Reserved so push_back inside the counted span never allocates and skews the allocation
    // figure.
    times.reserve(static_cast<std::size_t>(recompositions));
    for (int i = 0; i < recompositions; ++i) {
        // A hover and a leave, as the mouse crossing a button gives.
        const Clock::time_point start = Clock::now();
        // i % 4 < 2 hovers for i = 0, 1 and leaves for i = 2, 3, while i % 2 alternates the
        // buttons, so each button gets a hover then a leave; only this send is timed.
        SendMessageW(buttons[i % 2], i % 4 < 2 ? WM_MOUSEMOVE : WM_MOUSELEAVE, 0, 0);
        times.push_back(MillisecondsSince(start));
        // As the event loop would: the leave notices the tracking posts.
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    // Includes the allocations of dispatching the posted messages, since the drain sits inside the
    // counted span.
    const std::size_t allocations = gAllocations - allocationsBefore;
    const std::size_t gdiAfterHovers = win::testing::LiveGdiObjects();
    const std::size_t memoryAfterHovers = win::testing::CommittedPrivateBytes();
    // What the hovers left in the window's kept surface against a composition
    // from nothing: both must show the same picture.
    int differing = -1;
    // With no kept surface the count stays -1 in the report.
    if (const skin::KeptSurface* kept = skin::FindKeptSurface(window)) {
        const skin::LayeredSurface whole =
            skin::PngWindow::ComposeSurface(window, skin::PngWindow::ComposeMode::ReturnSurface);
        differing = CountDifferingPixels(kept->Surface().Pixels(), whole.Pixels());
    }
    // Where the time goes. Each stage is timed alone, best of 50, on a kept
    // surface of the bench's own, as the window's recomposition runs it.
    skin::KeptSurface stages(SIZE{kWidth, kHeight});
    // Runs a stage 50 times and keeps the fastest, flushing GDI each time so queued drawing is
    // charged to the stage.
    auto best = [](auto&& stage) {
        double fastest = 1e300;
        for (int i = 0; i < 50; ++i) {
            const Clock::time_point start = Clock::now();
            stage();
            GdiFlush();
            fastest = std::min(fastest, MillisecondsSince(start));
        }
        return fastest;
    };
    const RECT whole{0, 0, kWidth, kHeight};
    // Every per-hover stage works on button 0's area, the rectangle a hover on it repaints.
    const RECT hovered = skin::ChildArea(window, buttons[0]);
    struct Child {
        const char* name;
        HWND handle;
    } children[] = {{"button", buttons[0]},
                    {"other button", buttons[1]},
                    {"picture box", picture},
                    {"text box", edit}};
    // The clip is reset after drawing so later stages on the same graphics are not clipped, and
    // the synchronous flush finishes the drawing inside the timing.
    auto drawChild = [&](HWND child, const RECT& clip) {
        const skin::SurfaceCanvas canvas{stages.Graphics(), stages.Surface().Pixels(), clip};
        win::gdiplus::GdipSetClipRectI(canvas.graphics, clip.left, clip.top, clip.right - clip.left,
                                       clip.bottom - clip.top, Gdiplus::CombineModeReplace);
        skin::DrawChild(window, child, canvas);
        win::gdiplus::GdipResetClip(canvas.graphics);
        win::gdiplus::GdipFlush(canvas.graphics, Gdiplus::FlushIntentionSync);
    };
    // A null rectangle presents the whole surface; a rectangle presents only that part.
    auto present = [&](const RECT* dirty) { skin::PresentKept(window, stages, dirty); };
    std::printf("one hover, by stage (best of 50)\n");
    // Asks for a leave notice on button 0, as each hover does.
    std::printf("  TrackMouseEvent          %.3f ms\n", best([&] {
                    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, buttons[0], 0};
                    TrackMouseEvent(&track);
                }));
    std::printf("  background, %ldx%ld copy  %.3f ms\n", hovered.right - hovered.left,
                hovered.bottom - hovered.top,
                best([&] { stages.RestoreBackground(background.Get(), hovered); }));
    for (const Child& child : children)
        std::printf("  %-24s %.3f ms\n", child.name,
                    best([&] { drawChild(child.handle, hovered); }));
    std::printf("  UpdateLayeredWindow      %.3f ms (its rectangle dirty)\n",
                best([&] { present(&hovered); }));
    std::printf(
        "  the window's own, whole  %.3f ms (RecomposeArea: all of the above but "
        "TrackMouseEvent)\n",
        best([&] { skin::PngWindow::RecomposeArea(window, hovered); }));
    std::printf("a whole composition, by stage (best of 50), as every one was before\n");
    // The surface is made and destroyed inside the lambda, so the figure covers both.
    std::printf("  surface, graphics, DC    %.3f ms (made)\n", best([&] {
                    skin::KeptSurface made(SIZE{kWidth, kHeight});
                }));
    std::printf("  background premultiplied %.3f ms (from the image)\n", best([&] {
                    win::gdiplus::CopyPremultiplied(background.Get(), stages.Surface().Picture());
                }));
    std::printf("  background copied        %.3f ms (from its premultiplied copy)\n",
                best([&] { stages.RestoreBackground(background.Get(), whole); }));
    for (const Child& child : children)
        std::printf("  %-24s %.3f ms\n", child.name, best([&] { drawChild(child.handle, whole); }));
    std::printf("  UpdateLayeredWindow      %.3f ms (whole)\n", best([&] { present(nullptr); }));
    // The former whole path through the public calls, for comparison.
    double compose = 1e300, render = 1e300, updateWhole = 1e300;
    // Each of the three calls is timed alone and its best of 50 kept separately.
    for (int i = 0; i < 50; ++i) {
        Clock::time_point start = Clock::now();
        const skin::LayeredSurface surface =
            skin::PngWindow::ComposeSurface(window, skin::PngWindow::ComposeMode::ReturnSurface);
        compose = std::min(compose, MillisecondsSince(start));
        start = Clock::now();
        // Printed below as the caret copy.
        const win::DibSection withCaret = skin::PngWindow::RenderSurface(window, surface, true);
        render = std::min(render, MillisecondsSince(start));
        start = Clock::now();
        skin::PngWindow::UpdateLayered(window, surface.Picture());
        updateWhole = std::min(updateWhole, MillisecondsSince(start));
    }
    // A loading bar's step, as the splash takes 20 a second: a picture box
    // one pixel wider, then what it covered and covers recomposed and
    // presented, as the splash does it.
    skin::PngWindow::ComposeSurface(window, skin::PngWindow::ComposeMode::Present);
    std::vector<double> barSteps;
    // 128 steps widen the bar from 1 to 128 pixels at 8 high; each step's time covers the resize
    // and the recomposition.
    for (int width = 1; width <= 128; ++width) {
        const Clock::time_point start = Clock::now();
        const RECT before = skin::ChildArea(window, picture);
        // SWP_NOMOVE keeps the top-left corner; SWP_NOREDRAW leaves the repaint to RecomposeArea.
        SetWindowPos(picture, nullptr, 0, 0, width, 8,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        const RECT after = skin::ChildArea(window, picture);
        RECT changed{};
        // On the first step the picture shrinks from 128 x 128 to 1 x 8 inside its old box, so the
        // union is the whole old box; later steps cover only the bar's old and new widths.
        UnionRect(&changed, &before, &after);
        skin::PngWindow::RecomposeArea(window, changed);
        barSteps.push_back(MillisecondsSince(start));
    }
    // Sorted, so index 64 of the 128 is the median and the front the best.
    std::sort(barSteps.begin(), barSteps.end());
    std::printf("loading bar step          median %.3f ms, best %.3f ms (%zu steps)\n",
                barSteps[barSteps.size() / 2], barSteps.front(), barSteps.size());
    const std::size_t gdiAfter = win::testing::LiveGdiObjects();
    const std::size_t memoryAfter = win::testing::CommittedPrivateBytes();
    // Destroyed only after the last counts, so the end figures include the window's own objects.
    DestroyWindow(window);

    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const double mean = Average(times, 0, times.size());
    // The upper middle for an even count, as in Median.
    const double median = sorted[sorted.size() / 2];
    const double first = Average(times, 0, 100);
    // Compared with the first 100 to show whether the cost grows with the number of
    // recompositions.
    const double last = Average(times, times.size() - 100, 100);
    std::printf("layered window %dx%d, 2 buttons, a picture box, a text box\n", kWidth, kHeight);
    std::printf("recompositions            %d\n", recompositions);
    std::printf("per recomposition         mean %.3f ms, median %.3f ms, best %.3f ms\n", mean,
                median, sorted.front());
    std::printf("plain BitBlt %dx%d      %.3f ms\n", kWidth, kHeight, bitBlt);
    std::printf("ratio (median / BitBlt)   %.1f\n", median / bitBlt);
    std::printf(
        "whole, public calls       compose %.3f ms, caret copy %.3f ms, "
        "UpdateLayeredWindow %.3f ms (best of 50)\n",
        compose, render, updateWhole);
    // -1 means no kept surface was found or its size differed from the composed one.
    std::printf("kept surface vs composed  %d pixels differ\n", differing);
    std::printf("allocations (new)         %.2f per recomposition\n",
                static_cast<double>(allocations) / recompositions);

    std::printf("first 100                 mean %.3f ms, median %.3f ms\n", first,
                Median(times, 0, 100));
    std::printf("last 100                  mean %.3f ms, median %.3f ms (mean %.2fx the first)\n",
                last, Median(times, times.size() - 100, 100), last / first);
    std::printf("median per tenth          ");
    // Integer division drops the remainder, so with 1005 recompositions the last 5 fall in no
    // tenth.
    const std::size_t tenth = times.size() / 10;
    for (int part = 0; part < 10; ++part)
        std::printf("%.2f ", Median(times, static_cast<std::size_t>(part) * tenth, tenth));
    std::printf("ms\n");
    std::printf("GDI objects               %zu -> %zu over the recompositions, %zu at the end\n",
                gdiBefore, gdiAfterHovers, gdiAfter);
    std::printf(
        "committed private memory  %.1f MB -> %.1f MB over the recompositions, %.1f MB at the "
        "end\n",
        memoryBefore / 1048576.0, memoryAfterHovers / 1048576.0, memoryAfter / 1048576.0);
    // The line tools/bench.sh gathers (skin/ keeps to its own headers, so the
    // format of tools/bench/bench_line.h is written out here).
    std::printf(
        "BENCH layered_recomposition %.6g ms %.6g Layered %dx%d window recomposed on a button's "
        "hover (median) | one plain BitBlt of %dx%d\n",
        median, bitBlt, kWidth, kHeight, kWidth, kHeight);
    // Always 0: unlike the other benches, no figure here counts as a failure.
    return 0;
}
