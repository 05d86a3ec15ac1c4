#pragma once
#include <windows.h>

#include <optional>

namespace win {

// Whether the system's high-contrast setting is on (SPI_GETHIGHCONTRAST); a
// test may answer in its place, as Wine keeps the setting off.
bool IsHighContrastOn();
void SetHighContrastForTesting(std::optional<bool> on);

// The keyboard focus's mark around `rect`: the system's dotted ring, or
// under high contrast a solid ring in the system's highlight colour, which
// a dotted line of inverted pixels is not over a picture.
void DrawFocusRing(HDC dc, const RECT& rect);

}  // namespace win
