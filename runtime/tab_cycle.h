#pragma once
#include <cstddef>
#include <span>

// Where Tab and Shift+Tab take the focus, decided on plain values.
namespace WindowRuntime::Detail {

// The position in a form's Tab order that the focus moves to from `current`:
// the next position whose control can take the focus (`available`), going
// round at the ends; backwards for Shift+Tab. A `current` outside the order
// (the focus on the form itself) starts from the first position, or from the
// last one backwards. -1 when no control can take the focus.
int NextTabStop(std::span<const bool> available, int current, bool backward);

}  // namespace WindowRuntime::Detail
