#pragma once
#include "app/main_window_controls.h"
#include "app/steps.h"

// The main window's creation handler: the splash, then the first page.
void OnMainWindowCreated();
// The main window moved to a display of another scale.
void OnMainWindowScaleChanged();
// Fills the hidden main window's list from the open catalogue and composes its
// first page off screen, so that showing it is one copy.
void PrepareMainWindow();
