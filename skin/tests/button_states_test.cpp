/*
 * Checks NextButtonState, a pure step that takes a button's draw state, an event and its focus,
 * and in the second test whether the pointer is over it. It returns a ButtonStep holding the next
 * state, whether to redraw and whether to ask for a leave notice. Each test walks a table of cases
 * and labels any failure with its starting state and the event's name from Name.
 */
#include "skin/button_states.h"

#include <gtest/gtest.h>

namespace {

using skin::ButtonEvent;
using skin::ButtonStep;

// Indexes by the enum's underlying value, so the names must stay in the order of ButtonEvent's
// enumerators, from MouseMove to LeftButtonUp, and gain one entry for each event added.
const char* Name(ButtonEvent event) {
    constexpr const char* kNames[] = {"mouse move", "mouse leave", "disabled",    "enabled",
                                      "focus in",   "focus out",   "set state 1", "set state 0",
                                      "left down",  "left up"};
    return kNames[static_cast<int>(event)];
}

TEST(ButtonStates, EachEventFromEachStateAsTheButtonShowsIt) {
    using enum skin::DrawStateValue;
    struct Case {
        skin::DrawStateValue from;
        ButtonEvent event;
        // Decides where an ended press lands: pressed with SetStateOther goes to hover when
        // focused is true and to normal when it is false.
        bool focused;
        ButtonStep step;  // next, redraw, track leave
    } cases[] = {
        // Entering asks for the leave notice once; moving on over it asks nothing.
        {kNormal, ButtonEvent::MouseMove, false, {kHover, true, true}},
        {kDisabled, ButtonEvent::MouseMove, false, {kHover, true, true}},
        {kHover, ButtonEvent::MouseMove, false, {kHover, false, false}},
        {kPressed, ButtonEvent::MouseMove, false, {kPressed, false, false}},
        {kPressed, ButtonEvent::MouseLeave, false, {kNormal, true, false}},
        {kNormal, ButtonEvent::MouseLeave, false, {kNormal, true, false}},
        {kHover, ButtonEvent::Disabled, false, {kDisabled, true, false}},
        {kDisabled, ButtonEvent::Enabled, false, {kNormal, true, false}},
        // Focus coming or going redraws in every state: the face shows it.
        {kPressed, ButtonEvent::FocusGained, true, {kHover, true, false}},
        {kNormal, ButtonEvent::FocusGained, true, {kNormal, true, false}},
        {kHover, ButtonEvent::FocusLost, false, {kNormal, true, false}},
        {kPressed, ButtonEvent::FocusLost, false, {kPressed, true, false}},
        {kNormal, ButtonEvent::FocusLost, false, {kNormal, true, false}},
        {kNormal, ButtonEvent::SetStatePushed, false, {kPressed, true, false}},
        {kPressed, ButtonEvent::SetStatePushed, false, {kPressed, true, false}},
        {kPressed, ButtonEvent::SetStateOther, true, {kHover, true, false}},
        {kPressed, ButtonEvent::SetStateOther, false, {kNormal, true, false}},
        {kHover, ButtonEvent::LeftButtonDown, true, {kPressed, true, false}},
        {kDisabled, ButtonEvent::LeftButtonDown, false, {kPressed, true, false}},
        {kPressed, ButtonEvent::LeftButtonUp, true, {kHover, true, false}},
        {kHover, ButtonEvent::LeftButtonUp, true, {kNormal, true, false}},
        {kNormal, ButtonEvent::LeftButtonUp, false, {kNormal, true, false}},
        {kDisabled, ButtonEvent::LeftButtonUp, false, {kNormal, true, false}},
    };
    // Uses the three-argument form. The pressed, focused LeftButtonUp that ends on hover here ends
    // on normal in the next test, which passes false as the fourth argument.
    for (const Case& c : cases)
        EXPECT_EQ(skin::NextButtonState(c.from, c.event, c.focused), c.step)
            << "from " << c.from << " on " << Name(c.event);
}

// A press the pointer did not make (the keyboard, a click sent by another
// program) ends on the normal face when the pointer is elsewhere, where the
// hover face would stay until the pointer came and went.
TEST(ButtonStates, WithThePointerElsewhereNoStepEndsHovered) {
    using enum skin::DrawStateValue;
    struct Case {
        skin::DrawStateValue from;
        ButtonEvent event;
        bool focused;
        ButtonStep step;
    } cases[] = {
        {kPressed, ButtonEvent::LeftButtonUp, true, {kNormal, true, false}},
        {kPressed, ButtonEvent::SetStateOther, true, {kNormal, true, false}},
        {kPressed, ButtonEvent::FocusGained, true, {kNormal, true, false}},
        {kNormal, ButtonEvent::SetStatePushed, true, {kPressed, true, false}},
        {kNormal, ButtonEvent::MouseMove, false, {kHover, true, true}},
    };
    // With false as the fourth argument, the pointer is elsewhere: only entering by MouseMove
    // still reaches hover and asks for the leave notice.
    for (const Case& c : cases)
        EXPECT_EQ(skin::NextButtonState(c.from, c.event, c.focused, false), c.step)
            << "from " << c.from << " on " << Name(c.event);
}

}  // namespace
