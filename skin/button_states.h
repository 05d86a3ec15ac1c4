#pragma once
#include "skin/control_values.h"

// The image button's visual state machine, on plain values.
namespace skin {

enum class ButtonEvent {
    MouseMove,
    MouseLeave,
    Disabled,  // WM_ENABLE with wParam 0
    Enabled,   // WM_ENABLE with another wParam
    FocusGained,
    FocusLost,
    SetStatePushed,  // BM_SETSTATE with wParam 1
    SetStateOther,   // BM_SETSTATE with another wParam
    LeftButtonDown,  // WM_LBUTTONDOWN, and WM_LBUTTONDBLCLK, which arrives as one
    LeftButtonUp,
};

struct ButtonStep {
    DrawStateValue next = kNormal;
    bool redraw = false;
    // Ask for WM_MOUSELEAVE: the mouse has just come over the button.
    bool trackLeave = false;
    bool operator==(const ButtonStep&) const = default;
};

// What an event does to a button in `current` state; `focused` is whether it
// holds the keyboard focus, `pointerOver` whether the pointer is over it. For
// LeftButtonUp, `current` is the state before the standard button handled the
// release: its own BM_SETSTATE on the way must not turn a press into a plain
// release.
ButtonStep NextButtonState(DrawStateValue current, ButtonEvent event, bool focused,
                           bool pointerOver = true);

}  // namespace skin
