#include "skin/button_states.h"

namespace skin {

ButtonStep NextButtonState(DrawStateValue current, ButtonEvent event, bool focused) {
    // A forced step redraws even when the state stays.
    auto forced = [](DrawStateValue next) { return ButtonStep{next, true, false}; };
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
        case ButtonEvent::FocusGained:
            return current == kPressed ? forced(kHover) : ButtonStep{current, false, false};
        case ButtonEvent::FocusLost:
            return current == kHover ? forced(kNormal) : ButtonStep{current, false, false};
        case ButtonEvent::SetStatePushed:
        case ButtonEvent::SetStateOther: {
            const DrawStateValue next = event == ButtonEvent::SetStatePushed ? kPressed
                                        : focused                            ? kHover
                                                                             : kNormal;
            // Redrawn in every case, so a repeated BM_SETSTATE shows the state again.
            return forced(next);
        }
        case ButtonEvent::LeftButtonDown:
            return forced(kPressed);
        case ButtonEvent::LeftButtonUp:
            return forced(current == kPressed ? kHover : kNormal);
    }
    return {current, false, false};
}

}  // namespace skin
