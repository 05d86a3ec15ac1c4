#include "skin/button_states.h"

namespace skin {

ButtonStep NextButtonState(DrawStateValue current, ButtonEvent event, bool focused,
                           bool pointerOver) {
    // A forced step redraws even when the state stays.
    auto forced = [](DrawStateValue next) { return ButtonStep{next, true, false}; };
    // The hover face that a release, the keyboard or the focus brings shows
    // only with the pointer over the button: a press made elsewhere (the
    // keyboard, a click sent by a program) would otherwise keep it until the
    // pointer came and went.
    const DrawStateValue hoverIfOver = pointerOver ? kHover : kNormal;
    switch (event) {
        case ButtonEvent::MouseMove:
            // Hovered or pressed already: no new leave request, no redraw.
            if (current == kHover || current == kPressed) return {current, false, false};
            return {kHover, true, true};
        case ButtonEvent::MouseLeave:
            return forced(kNormal);
        case ButtonEvent::Disabled:
            return forced(kDisabled);
        case ButtonEvent::Enabled:
            return forced(kNormal);
        // Always redrawn, whatever the state: the face shows the focus ring.
        case ButtonEvent::FocusGained:
            return forced(current == kPressed ? hoverIfOver : current);
        case ButtonEvent::FocusLost:
            return forced(current == kHover ? kNormal : current);
        case ButtonEvent::SetStatePushed:
        case ButtonEvent::SetStateOther: {
            const DrawStateValue next = event == ButtonEvent::SetStatePushed ? kPressed
                                        : focused                            ? hoverIfOver
                                                                             : kNormal;
            // Redrawn in every case, so a repeated BM_SETSTATE shows the state again.
            return forced(next);
        }
        case ButtonEvent::LeftButtonDown:
            return forced(kPressed);
        case ButtonEvent::LeftButtonUp:
            return forced(current == kPressed ? hoverIfOver : kNormal);
    }
    return {current, false, false};
}

}  // namespace skin
