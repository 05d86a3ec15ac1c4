// The system's own push button and single-line edit box.
#include "runtime/control_kind.h"

namespace WindowRuntime::Detail {
namespace {

bool ButtonCommand(ControlInstance& c, UINT code) {
    if (code == BN_CLICKED) CallHandler(c.desc->handler);
    return true;
}

// Enter goes to the edit box as typed; on a button the form swallows it, so
// it never presses one nor moves the focus.
KeyRoute EditKey(ControlInstance&, const MSG& msg) {
    return msg.wParam == VK_RETURN ? KeyRoute::ToControl : KeyRoute::Default;
}

}  // namespace

const ControlKindEntry kPushButtonKind{
    .className = "BUTTON",
    .style = BS_PUSHBUTTON | WS_TABSTOP,
    .command = ButtonCommand,
};

const ControlKindEntry kEditBoxKind{
    .className = "EDIT",
    .style = ES_AUTOHSCROLL | WS_TABSTOP,
    .key = EditKey,
};

}  // namespace WindowRuntime::Detail
