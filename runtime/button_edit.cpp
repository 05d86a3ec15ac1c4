// The system's own push button and single-line edit box.
#include "runtime/control_kind.h"

namespace WindowRuntime::Detail {
namespace {

bool ButtonCommand(ControlInstance& c, UINT code) {
    if (code == BN_CLICKED) CallHandler(c.desc->handler);
    return true;
}

// A key held down repeats its WM_KEYDOWN; only the first one presses.
bool IsRepeat(const MSG& msg) {
    return (msg.lParam & (1 << 30)) != 0;
}

// Enter on a focused button presses it, as Space does (the system's button
// handles Space itself). The focus stays where it is.
KeyRoute ButtonKey(ControlInstance& c, const MSG& msg) {
    if (msg.wParam != VK_RETURN) return KeyRoute::Default;
    if (!IsRepeat(msg)) CallHandler(c.desc->handler);
    return KeyRoute::Handled;
}

// Enter in an edit box with a handler runs it (the search box searches);
// without one the box gets the key as typed.
KeyRoute EditKey(ControlInstance& c, const MSG& msg) {
    if (msg.wParam != VK_RETURN) return KeyRoute::Default;
    if (!c.desc->handler) return KeyRoute::ToControl;
    if (!IsRepeat(msg)) CallHandler(c.desc->handler);
    return KeyRoute::Handled;
}

// A button whose owner draws it (a skinned one) prints as its owner draws
// it; the system's own push button prints without its frame.
Printing ButtonPrinting(const ControlInstance& c) {
    const bool ownerDrawn = (GetWindowLongPtrW(c.hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
    return ownerDrawn ? Printing::Whole : Printing::NotFaithfully;
}

// Tabbing into an edit box selects its text, so that typing replaces it.
void SelectAllText(ControlInstance& c) {
    SendMessageW(c.hwnd, EM_SETSEL, 0, -1);
}

}  // namespace

const ControlKindEntry kPushButtonKind{
    .className = L"BUTTON",
    .style = BS_PUSHBUTTON,
    .command = ButtonCommand,
    .key = ButtonKey,
    .printing = ButtonPrinting,
};

const ControlKindEntry kEditBoxKind{
    .className = L"EDIT",
    .style = ES_AUTOHSCROLL,
    .key = EditKey,
    .tabbedInto = SelectAllText,
};

}  // namespace WindowRuntime::Detail
