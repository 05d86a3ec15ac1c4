#pragma once
#include "app/main_window_controls.h"
#include "app/steps.h"

// The main window's creation handler: the splash, then the first page.
void OnMainWindowCreated();
