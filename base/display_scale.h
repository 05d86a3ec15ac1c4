#pragma once
#include <cstddef>
#include <iterator>

// Layouts are written in pixels of a 96-DPI display. A window on a display of
// another scale has each figure scaled once, rounded as the system's MulDiv
// rounds, so that a picture drawn for that scale with the same rounding
// lines up with the controls placed over it.
constexpr unsigned kBaseDpi = 96;

// value * dpi / 96, rounded half away from zero; a dpi of 0 counts as 96.
int ScaleToDpi(int value, unsigned dpi);

// The scales every picture of the program is drawn for, in percent.
inline constexpr int kDrawnScalePercents[] = {100, 125, 150, 200};
constexpr std::size_t kDrawnScaleCount = std::size(kDrawnScalePercents);

// Which drawing a display of `dpi` shows: the one drawn for its scale, else
// the next larger one (reduced to fit, never a smaller one enlarged), else the
// largest there is.
std::size_t DrawnScaleIndex(unsigned dpi);
