#include "win/themed_scroll_bar.h"

#include <algorithm>

#include "win/dpi.h"
// After windows.h.
#include <uxtheme.h>
#include <vsstyle.h>

namespace win {

std::optional<LoneScrollBar> FindLoneScrollBar(HWND window) {
    if ((GetWindowLongPtrW(window, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL)) != WS_VSCROLL ||
        !IsWindowEnabled(window))
        return std::nullopt;
    LoneScrollBar lone{};
    lone.info.cbSize = sizeof lone.info;
    RECT windowRect{}, client{};
    if (!GetScrollBarInfo(window, OBJID_VSCROLL, &lone.info) ||
        !GetWindowRect(window, &windowRect) || !GetClientRect(window, &client))
        return std::nullopt;
    // The bar shown and enabled, its arrows enabled, nothing pressed; a part
    // of the track the thumb leaves no room for is invisible, and plain.
    const DWORD* state = lone.info.rgstate;
    constexpr DWORD kOff = STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE;
    if ((state[0] & kOff) || (state[1] & kOff) || (state[5] & kOff)) return std::nullopt;
    for (int part = 0; part <= CCHILDREN_SCROLLBAR; ++part)
        if (state[part] & STATE_SYSTEM_PRESSED) return std::nullopt;
    lone.bar = lone.info.rcScrollBar;
    OffsetRect(&lone.bar, -windowRect.left, -windowRect.top);
    // The frame is the bar alone when the client area starts at the window's
    // corner, spans its height, and the bar takes the rest of its width.
    POINT origin{0, 0};
    MapWindowPoints(window, nullptr, &origin, 1);
    const int width = windowRect.right - windowRect.left;
    const RECT rest{client.right, 0, width, windowRect.bottom - windowRect.top};
    if (origin.x != windowRect.left || origin.y != windowRect.top || client.bottom != rest.bottom ||
        !EqualRect(&lone.bar, &rest))
        return std::nullopt;
    // The arrows are square, or share a bar too short for two; the thumb,
    // where there is one, lies between them.
    const int height = lone.bar.bottom - lone.bar.top;
    lone.arrow = std::min(SystemMetricForDpi(SM_CYVSCROLL, WindowDpi(window)), height / 2);
    const bool thumbFits =
        lone.info.xyThumbTop == lone.info.xyThumbBottom ||
        (lone.info.xyThumbTop >= lone.arrow && lone.info.xyThumbBottom <= height - lone.arrow);
    if (lone.arrow <= 0 || !thumbFits) return std::nullopt;
    return lone;
}

bool DrawThemedScrollBar(HWND window, HDC dc, const LoneScrollBar& lone) {
    HTHEME theme = OpenThemeData(window, L"SCROLLBAR");
    if (!theme) return false;
    const RECT& bar = lone.bar;
    const int arrow = lone.arrow;
    const RECT up{bar.left, bar.top, bar.right, bar.top + arrow};
    const RECT down{bar.left, bar.bottom - arrow, bar.right, bar.bottom};
    const RECT thumb{bar.left, bar.top + lone.info.xyThumbTop, bar.right,
                     bar.top + lone.info.xyThumbBottom};
    const RECT above{bar.left, up.bottom, bar.right, thumb.top};
    const RECT below{bar.left, thumb.bottom, bar.right, down.top};
    bool drawn =
        SUCCEEDED(DrawThemeBackground(theme, dc, SBP_ARROWBTN, ABS_UPNORMAL, &up, nullptr)) &&
        SUCCEEDED(DrawThemeBackground(theme, dc, SBP_ARROWBTN, ABS_DOWNNORMAL, &down, nullptr));
    if (drawn && above.bottom > above.top)
        drawn = SUCCEEDED(
            DrawThemeBackground(theme, dc, SBP_UPPERTRACKVERT, SCRBS_NORMAL, &above, nullptr));
    if (drawn && below.bottom > below.top)
        drawn = SUCCEEDED(
            DrawThemeBackground(theme, dc, SBP_LOWERTRACKVERT, SCRBS_NORMAL, &below, nullptr));
    if (drawn && thumb.bottom > thumb.top) {
        drawn = SUCCEEDED(
            DrawThemeBackground(theme, dc, SBP_THUMBBTNVERT, SCRBS_NORMAL, &thumb, nullptr));
        SIZE grip{};
        if (drawn &&
            SUCCEEDED(GetThemePartSize(theme, dc, SBP_GRIPPERVERT, SCRBS_NORMAL, nullptr, TS_TRUE,
                                       &grip)) &&
            grip.cy > 0 && grip.cy <= thumb.bottom - thumb.top)
            drawn = SUCCEEDED(
                DrawThemeBackground(theme, dc, SBP_GRIPPERVERT, SCRBS_NORMAL, &thumb, nullptr));
    }
    CloseThemeData(theme);
    return drawn;
}

}  // namespace win
