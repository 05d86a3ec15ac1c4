#pragma once
#include <windows.h>

#include "runtime/instances.h"

namespace WindowRuntime::Detail {

// The pointer moved over a report list: the row under it, where its columns
// cut one of its texts, shows them whole in the form's tooltip.
void ShowCutRowTip(ControlInstance& list, POINT at);

}  // namespace WindowRuntime::Detail
