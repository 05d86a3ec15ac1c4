// frame_watch: films a rectangle of the X display, as a person watching the
// screen would see it, and judges the change from the first picture to the
// last one: every picture on the way must show the old or the new state.
//
//   frame_watch X Y W H SECONDS OUT_PREFIX [--limit PERCENT] [--keep X,Y,W,H]...
//               [--ignore X,Y,W,H]... [--mixed-limit N] [--part-file PATH] [--all]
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
//
// Pieces: a picture that is neither wholly the old state nor wholly the new one, outside the
// --ignore rectangles (what changes on its own way: the button clicked, lines that arrive one by
// one), mixes the two; with --mixed-limit more such pictures than N fail. A window that opens
// over the rectangle during the filming is judged by --part-file: the file, read once the filming
// is over, holds its "X Y W H" on the screen (as the driver prints a window's place). The window
// is whole in the state its rectangle keeps longest between the first and the last picture; a
// picture before that state's first showing that shows the window but not all of it, or shows it
// black, fails. The window's rectangle is ignored for pieces.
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
// The share of a picture's pixels that may differ from a state it is taken
// for: a caret, a list row's highlight as the focus leaves the list; the
// pieces of a page that reached the screen apart are ten times that and more.
constexpr double kStrayShare = 0.01;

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

bool Inside(const Rect& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// The rectangle clipped to the filmed area; empty when they do not meet.
Rect Clipped(Rect r, int w, int h) {
    const int right = std::min(r.x + r.w, w), bottom = std::min(r.y + r.h, h);
    r.x = std::max(r.x, 0);
    r.y = std::max(r.y, 0);
    r.w = std::max(right - r.x, 0);
    r.h = std::max(bottom - r.y, 0);
    return r;
}

// How many pixels of `r` in `a` are not near those in `b`.
std::size_t Differing(const Picture& a, const Picture& b, const Rect& r, int width) {
    std::size_t n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const std::size_t k = static_cast<std::size_t>(y) * width + x;
            n += !Near(a.pixels[k], b.pixels[k]);
        }
    return n;
}

// Pixels of the rectangle that are black, as a window not yet painted shows.
std::size_t BlackPixels(const Picture& p, const Rect& r, int width) {
    std::size_t n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            n += Near(p.pixels[static_cast<std::size_t>(y) * width + x], 0);
    return n;
}

// The pictures that show the window of `part` half drawn before it first
// stood whole. The window is whole in the state its rectangle keeps longest
// between the first and the last picture. Before that, a picture that shows
// the window (most of its rectangle as the whole window) must show all of
// it, and none may show a black window where the whole one is not black:
// the page beneath may change meanwhile. Returns -1 when the window never
// showed.
int HalfDrawnWindowPictures(const std::vector<Picture>& pictures, const Rect& part, int width,
                            int height, const std::string& prefix) {
    const std::size_t area = static_cast<std::size_t>(part.w) * part.h;
    const double stray = kStrayShare * area;
    const auto same = [&](const Picture& a, const Picture& b) {
        return Differing(a, b, part, width) <= stray;
    };
    const Picture& first = pictures.front();
    const Picture& last = pictures.back();
    // Each picture that is neither end's, with how long its state stood.
    std::size_t whole = 0;
    double longest = 0;
    for (std::size_t i = 1; i + 1 < pictures.size(); ++i) {
        if (same(pictures[i], first) || same(pictures[i], last)) continue;
        double stood = 0;
        for (std::size_t j = i; j + 1 < pictures.size() && same(pictures[j], pictures[i]); ++j)
            stood += pictures[j + 1].ms - pictures[j].ms;
        if (stood > longest) {
            longest = stood;
            whole = i;
        }
    }
    if (longest == 0) return -1;
    std::size_t firstWhole = whole;
    while (firstWhole > 1 && same(pictures[firstWhole - 1], pictures[whole])) --firstWhole;
    const bool wholeIsBlack = BlackPixels(pictures[whole], part, width) > area / 20;
    int half = 0;
    for (std::size_t i = 1; i < firstWhole; ++i) {
        const std::size_t unlike = Differing(pictures[i], pictures[whole], part, width);
        const bool showing = unlike < area / 2;
        const bool black = !wholeIsBlack && BlackPixels(pictures[i], part, width) > area / 4;
        if (!(showing && unlike > stray) && !black) continue;
        std::printf(
            "picture %zu at %.1f ms shows the window half drawn: %zu pixels unlike it whole%s\n", i,
            pictures[i].ms, unlike, black ? ", black" : "");
        if (half++ == 0) WritePpm(prefix + "-half.ppm", pictures[i], width, height);
    }
    std::printf("the window stood whole from picture %zu at %.1f ms for %.0f ms\n", firstWhole,
                pictures[firstWhole].ms, longest);
    return half;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: frame_watch X Y W H SECONDS OUT_PREFIX [--limit PERCENT] "
                 "[--keep X,Y,W,H]... [--ignore X,Y,W,H]... [--mixed-limit N] "
                 "[--part-file PATH] [--all]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) return Usage();
    const Rect area{std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};
    const double seconds = std::atof(argv[5]);
    const std::string prefix = argv[6];
    double limitPercent = 15;
    std::vector<Rect> keep, ignore;
    bool writeAll = false;
    int mixedLimit = -1;
    std::string partFile;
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
        } else if (!std::strcmp(argv[i], "--ignore") && i + 1 < argc) {
            Rect r{};
            if (!ParseRect(argv[++i], &r)) return Usage();
            ignore.push_back(r);
        } else if (!std::strcmp(argv[i], "--mixed-limit") && i + 1 < argc) {
            mixedLimit = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--part-file") && i + 1 < argc) {
            partFile = argv[++i];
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

    Rect part{};
    if (!partFile.empty()) {
        FILE* f = std::fopen(partFile.c_str(), "r");
        Rect onScreen{};
        const bool read = f && std::fscanf(f, "%d %d %d %d", &onScreen.x, &onScreen.y, &onScreen.w,
                                           &onScreen.h) == 4;
        if (f) std::fclose(f);
        part = Clipped({onScreen.x - area.x, onScreen.y - area.y, onScreen.w, onScreen.h}, area.w,
                       area.h);
        if (!read || part.w == 0 || part.h == 0) {
            std::printf("FAIL: no window's place in %s, or not over the filmed area\n",
                        partFile.c_str());
            ok = false;
        } else {
            ignore.push_back(part);
            const int half = HalfDrawnWindowPictures(pictures, part, area.w, area.h, prefix);
            if (half < 0) {
                std::printf("FAIL: the window at %d,%d never showed in the filming\n", part.x,
                            part.y);
                ok = false;
            } else {
                std::printf("window: %d pictures show it half drawn before it stood whole%s\n",
                            half, half ? "  FAIL" : "");
                ok = ok && half == 0;
            }
        }
    }

    // Pieces: pictures that are wholly neither page where the judging looks.
    std::vector<bool> judged(before.pixels.size(), true);
    std::size_t judgedCount = judged.size();
    for (int y = 0; y < area.h; ++y)
        for (int x = 0; x < area.w; ++x)
            for (const Rect& r : ignore)
                if (Inside(r, x, y)) {
                    judged[static_cast<std::size_t>(y) * area.w + x] = false;
                    --judgedCount;
                    break;
                }
    const double stray = kStrayShare * judgedCount;
    int mixed = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        std::size_t notOld = 0, notNew = 0;
        for (std::size_t k = 0; k < judged.size(); ++k) {
            if (!judged[k]) continue;
            notOld += !Near(pictures[i].pixels[k], before.pixels[k]);
            notNew += !Near(pictures[i].pixels[k], after.pixels[k]);
        }
        if (notOld <= stray || notNew <= stray) continue;
        if (mixed == 0) WritePpm(prefix + "-mixed.ppm", pictures[i], area.w, area.h);
        ++mixed;
        std::printf(
            "picture %zu at %.1f ms mixes the pages: %zu pixels not the old, %zu not the new\n", i,
            pictures[i].ms, notOld, notNew);
    }
    const bool tooMany = mixedLimit >= 0 && mixed > mixedLimit;
    std::printf("pieces: %d pictures mix the old and the new page%s\n", mixed,
                tooMany ? "  FAIL" : "");
    ok = ok && !tooMany;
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
