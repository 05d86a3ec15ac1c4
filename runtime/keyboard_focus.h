#pragma once
#include <windows.h>

#include "runtime/instances.h"

// Where the keyboard focus goes: Tab and Shift+Tab through a form's Tab
// order, and back to its control when the form is activated again.
namespace WindowRuntime::Detail {

bool IsTabStop(const FormDescription& form, int role);
// Tab or Shift+Tab pressed on a form with a Tab order moves the focus to the
// next control of the order that is shown and enabled. True when taken.
bool MoveFocusByTab(const MSG& msg);
// The form keeps its focused child when it loses the activation (a message
// box, the scanning window, another program) and gives the focus back to it
// when it is activated again; false when there is nothing to give it to.
void RememberFocus(FormInstance& form);
bool RestoreFocus(FormInstance& form);

}  // namespace WindowRuntime::Detail
