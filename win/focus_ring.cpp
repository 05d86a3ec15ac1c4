/*
 * Picks the focus mark from the high-contrast setting, which a test override replaces while it is
 * set.
 */
#include "win/focus_ring.h"

namespace win {
namespace {

std::optional<bool> gHighContrastForTesting;

// Thick enough to see at a glance, thin enough to stay within a small button.
constexpr int kHighContrastRingWidth = 2;

}  // namespace

bool IsHighContrastOn() {
    if (gHighContrastForTesting) return *gHighContrastForTesting;
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

void SetHighContrastForTesting(std::optional<bool> on) {
    gHighContrastForTesting = on;
}

void DrawFocusRing(HDC dc, const RECT& rect) {
    if (!IsHighContrastOn()) {
        DrawFocusRect(dc, &rect);
        return;
    }
    // System colour brushes are shared and are not deleted.
    HBRUSH highlight = GetSysColorBrush(COLOR_HIGHLIGHT);
    RECT ring = rect;
    // Up to two 1-pixel frames, each inset by one pixel. The loop stops once the rectangle is
    // empty, so a 1-pixel-wide rectangle gets one frame.
    for (int i = 0; i < kHighContrastRingWidth && ring.right > ring.left && ring.bottom > ring.top;
         ++i) {
        FrameRect(dc, &ring, highlight);
        InflateRect(&ring, -1, -1);
    }
}

}  // namespace win
