#pragma once
#include <windows.h>

#include "runtime/form.h"
#include "runtime/instances.h"

// What the mechanism needs to know of one kind of control. Each kind fills one
// entry in its own file; the mechanism dispatches through the table indexed by
// ControlKind and knows no kind by name.
namespace WindowRuntime::Detail {

// Where a key the focused control is about to get goes.
enum class KeyRoute {
    Default,    // the form's own keys apply (Escape, Enter)
    ToControl,  // the control gets the key as it is
    Handled,    // the kind acted on it; nobody else sees it
};

// How a control prints itself onto a page composed off screen (WM_PRINT).
enum class Printing {
    Whole,
    // Part of it is drawn only while it is visible (a combo box's text
    // field): it prints again once the form shows, before the page goes to
    // the screen.
    OnlyWhenVisible,
    // Its print differs from its paint (the system's push button prints
    // without its frame): it paints itself over the page once the form shows.
    NotFaithfully,
};

struct ControlKindEntry {
    // The window class; nullptr for a kind without a window.
    const wchar_t* className = nullptr;
    DWORD style = 0;  // besides WS_CHILD, WS_CLIPSIBLINGS and the visibility
    // Our own classes: the procedure for every message once the instance is
    // known. System classes leave it null.
    LRESULT (*windowProc)(ControlInstance& c, UINT message, WPARAM wParam, LPARAM lParam) = nullptr;
    // The window's height when it differs from the description's.
    int (*windowHeight)(const ControlDescription& d) = nullptr;
    bool textAtCreation = true;  // the description's text becomes the window text
    // Before the window is made (a kind's own storage) and after.
    void (*prepare)(ControlInstance& c) = nullptr;
    void (*created)(ControlInstance& c) = nullptr;
    // The form moved to a display of another scale; the window has its new
    // place and font already.
    void (*rescaled)(ControlInstance& c) = nullptr;
    // WM_COMMAND and WM_NOTIFY sent by the control to its parent; true when
    // consumed, with the notification's answer in `result`.
    bool (*command)(ControlInstance& c, UINT code) = nullptr;
    bool (*notify)(ControlInstance& c, LPARAM lParam, LRESULT& result) = nullptr;
    KeyRoute (*key)(ControlInstance& c, const MSG& msg) = nullptr;
    // The pointer moved over a system control, to this point of its client
    // area.
    void (*pointerMoved)(ControlInstance& c, POINT at) = nullptr;
    // The focus arrived by Tab or Shift+Tab.
    void (*tabbedInto)(ControlInstance& c) = nullptr;
    // Work the kind put off until the event loop comes round (PostDeferred).
    void (*deferred)(ControlInstance& c) = nullptr;
    // How the control prints onto a hidden form's page; null: whole.
    Printing (*printing)(const ControlInstance& c) = nullptr;
};

const ControlKindEntry& KindEntry(ControlKind kind);

extern const ControlKindEntry kPushButtonKind;
extern const ControlKindEntry kLabelKind;
extern const ControlKindEntry kEditBoxKind;
extern const ControlKindEntry kListViewKind;
extern const ControlKindEntry kDriveBoxKind;
extern const ControlKindEntry kPictureBoxKind;
extern const ControlKindEntry kCanvasKind;
extern const ControlKindEntry kTimerKind;

// WM_COMMAND and WM_NOTIFY reach the control's parent, a form or a canvas;
// both pass them here. True when a control of ours took the message, with
// what the parent's procedure returns in `result`.
bool DispatchFromChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
// Has the kind's deferred work run from the event loop.
void PostDeferred(ControlInstance& c);

}  // namespace WindowRuntime::Detail
