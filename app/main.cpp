/*
 * Prepares the run time and the skin objects, then runs the main window.
 */
#include <windows.h>

#include "app/main_window.h"
#include "app/skins.h"
#include "runtime/window_runtime.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    StartApplication();
    return WindowRuntime::RunProgram(MainWindow);
}
