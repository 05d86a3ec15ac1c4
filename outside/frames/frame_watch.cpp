// frame_watch: films a rectangle of the X display, as a person watching the
// screen would see it, and judges the change from the first picture to the
// last one: every picture on the way must show the old or the new state.
//
//   frame_watch X Y W H SECONDS OUT_PREFIX [--limit PERCENT] [--keep X,Y,W,H]...
//               [--all]
//
// Captures the screen's rectangle every few milliseconds (MIT-SHM, no copy
// through the socket) for SECONDS, keeping each picture that differs from the
// one before. The first picture is the old state, the last the new one. A
// picture fails when more than PERCENT (default 15) of its pixels match
// neither, or when a --keep rectangle (in the rectangle's own coordinates)
// has a pixel that matches neither: what must never vanish on the way.
// Writes OUT_PREFIX-old.ppm, -new.ppm and -worst.ppm (the picture with the
// most pixels matching neither; with --all every picture, -N.ppm), prints the capture rate reached
// and one line per picture, and exits 1 when a picture failed, when the captures came less often
// than every 5 ms on average, or when the screen was still changing at the end (the new state was
// not reached).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr long kPeriodNs = 3'000'000;     // aim below the 5 ms the test asks for
constexpr double kRequiredMeanGapMs = 5;  // what the test asks for, on average
constexpr int kChannelTolerance = 24;     // scaling and text smoothing vary a little
constexpr double kSettledMs = 400;        // quiet time before the end that proves the new state
constexpr std::size_t kMaxPictures = 400;

struct Rect {
    int x, y, w, h;
};

struct Picture {
    double ms;  // since the capture started
    std::vector<std::uint32_t> pixels;
};

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > kChannelTolerance || -d > kChannelTolerance) return false;
    }
    return true;
}

void WritePpm(const std::string& path, const Picture& p, int w, int h) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fprintf(f, "P6\n%d %d\n255\n", w, h);
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = p.pixels[static_cast<std::size_t>(y) * w + x];
            row[x * 3] = (v >> 16) & 0xFF;
            row[x * 3 + 1] = (v >> 8) & 0xFF;
            row[x * 3 + 2] = v & 0xFF;
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    std::fclose(f);
}

bool ParseRect(const char* text, Rect* r) {
    return std::sscanf(text, "%d,%d,%d,%d", &r->x, &r->y, &r->w, &r->h) == 4 && r->w > 0 &&
           r->h > 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: frame_watch X Y W H SECONDS OUT_PREFIX [--limit PERCENT] "
                 "[--keep X,Y,W,H]... [--all]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) return Usage();
    const Rect area{std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};
    const double seconds = std::atof(argv[5]);
    const std::string prefix = argv[6];
    double limitPercent = 15;
    std::vector<Rect> keep;
    bool writeAll = false;
    for (int i = 7; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--limit") && i + 1 < argc) {
            limitPercent = std::atof(argv[++i]);
        } else if (!std::strcmp(argv[i], "--all")) {
            writeAll = true;
        } else if (!std::strcmp(argv[i], "--keep") && i + 1 < argc) {
            Rect r{};
            if (!ParseRect(argv[++i], &r) || r.x < 0 || r.y < 0 || r.x + r.w > area.w ||
                r.y + r.h > area.h)
                return Usage();
            keep.push_back(r);
        } else {
            return Usage();
        }
    }
    if (area.w <= 0 || area.h <= 0 || seconds <= 0) return Usage();

    Display* display = XOpenDisplay(nullptr);
    if (!display || !XShmQueryExtension(display)) {
        std::fprintf(stderr, "frame_watch: no X display with MIT-SHM\n");
        return 2;
    }
    const int screen = DefaultScreen(display);
    XShmSegmentInfo shm{};
    XImage* image =
        XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                        ZPixmap, nullptr, &shm, area.w, area.h);
    if (!image || image->bits_per_pixel != 32) {
        std::fprintf(stderr, "frame_watch: needs a 24- or 32-bit display\n");
        return 2;
    }
    shm.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * area.h,
                       IPC_CREAT | 0600);
    shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
    shm.readOnly = False;
    XShmAttach(display, &shm);
    // Marked for removal now, so that no segment outlives a killed run.
    shmctl(shm.shmid, IPC_RMID, nullptr);
    const Window root = RootWindow(display, screen);

    std::vector<Picture> pictures;
    std::vector<double> gaps;
    std::vector<std::uint32_t> current(static_cast<std::size_t>(area.w) * area.h);
    const double start = NowMs();
    double last = start;
    bool overflow = false;
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    while (NowMs() - start < seconds * 1000) {
        if (!XShmGetImage(display, root, image, area.x, area.y, AllPlanes)) break;
        const double now = NowMs();
        if (now != start) gaps.push_back(now - last);
        last = now;
        for (int y = 0; y < area.h; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
            for (int x = 0; x < area.w; ++x)
                current[static_cast<std::size_t>(y) * area.w + x] = row[x] & 0xFFFFFF;
        }
        if (pictures.empty() || pictures.back().pixels != current) {
            if (pictures.size() < kMaxPictures)
                pictures.push_back({now - start, current});
            else
                overflow = true;
        }
        next.tv_nsec += kPeriodNs;
        if (next.tv_nsec >= 1'000'000'000) {
            next.tv_nsec -= 1'000'000'000;
            ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
    const double total = NowMs() - start;
    XShmDetach(display, &shm);
    image->data = nullptr;  // the segment is not the image's to free
    XDestroyImage(image);
    shmdt(shm.shmaddr);
    XCloseDisplay(display);

    std::sort(gaps.begin(), gaps.end());
    const double mean = gaps.empty() ? 0 : total / gaps.size();
    const double p99 = gaps.empty() ? 0 : gaps[gaps.size() * 99 / 100];
    const double worstGap = gaps.empty() ? 0 : gaps.back();
    std::printf(
        "captures: %zu in %.0f ms, one every %.2f ms (99%% within %.2f ms, longest %.2f ms)\n",
        gaps.size() + 1, total, mean, p99, worstGap);
    if (pictures.empty()) return 2;

    const Picture& before = pictures.front();
    const Picture& after = pictures.back();
    int failures = 0;
    std::size_t worst = 0;
    double worstShare = -1;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        std::size_t neither = 0;
        std::vector<bool> mismatch(p.pixels.size());
        for (std::size_t k = 0; k < p.pixels.size(); ++k) {
            mismatch[k] =
                !Near(p.pixels[k], before.pixels[k]) && !Near(p.pixels[k], after.pixels[k]);
            neither += mismatch[k];
        }
        int brokenKeeps = 0;
        for (const Rect& r : keep) {
            bool broken = false;
            for (int y = r.y; y < r.y + r.h && !broken; ++y)
                for (int x = r.x; x < r.x + r.w && !broken; ++x)
                    broken = mismatch[static_cast<std::size_t>(y) * area.w + x];
            brokenKeeps += broken;
        }
        const double share = 100.0 * neither / p.pixels.size();
        const bool bad = share > limitPercent || brokenKeeps > 0;
        std::printf("picture %zu at %.1f ms: %.1f%% match neither page%s%s\n", i, p.ms, share,
                    brokenKeeps ? ", a kept rectangle changed" : "", bad ? "  FAIL" : "");
        failures += bad;
        if (writeAll) WritePpm(prefix + "-" + std::to_string(i) + ".ppm", p, area.w, area.h);
        if (share > worstShare) {
            worstShare = share;
            worst = i;
        }
    }
    WritePpm(prefix + "-old.ppm", before, area.w, area.h);
    WritePpm(prefix + "-new.ppm", after, area.w, area.h);
    WritePpm(prefix + "-worst.ppm", pictures[worst], area.w, area.h);
    std::printf("worst: picture %zu, %.1f%% of its pixels match neither page\n", worst, worstShare);

    bool ok = failures == 0;
    if (overflow) {
        std::printf("FAIL: more than %zu different pictures; the screen never settled\n",
                    kMaxPictures);
        ok = false;
    } else if (total - after.ms < kSettledMs) {
        std::printf("FAIL: the screen still changed %.0f ms before the end\n", total - after.ms);
        ok = false;
    }
    // A busy machine delays single captures; on average they must keep up.
    if (mean > kRequiredMeanGapMs) {
        std::printf("FAIL: a capture only every %.2f ms\n", mean);
        ok = false;
    }
    return ok ? 0 : 1;
}
