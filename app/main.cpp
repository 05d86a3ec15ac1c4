#include <windows.h>

#include "app/main_window.h"
#include "app/skins.h"
#include "runtime/window_runtime.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    WindowRuntime::Initialize();
    CreateSkinObjects();
    WindowRuntime::RegisterExitRoutine(ReleaseSkinObjects);
    StartSkinLibrary();
    return WindowRuntime::RunProgram(MainWindow);
}
