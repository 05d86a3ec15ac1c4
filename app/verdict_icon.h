#pragma once
#include "base/image_bytes.h"

// Shows the verdict's icon in the main window's verdict picture box, which
// disposes of the icon it showed before.
void ShowVerdictIcon(const ImageBytes& icon);
