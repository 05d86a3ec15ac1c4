#pragma once
#include <span>
#include <vector>

namespace WindowRuntime::Detail {

// The widths of a report list's columns across `room` pixels: each column
// keeps the width it asks for, but the one that fills (`filling`, -1 for
// none) takes what the others leave, never less than its own width.
std::vector<int> FillColumnWidths(std::span<const int> widths, int filling, int room);

}  // namespace WindowRuntime::Detail
