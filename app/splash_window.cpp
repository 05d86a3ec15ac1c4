#include "app/splash_window.h"

#include <iterator>

#include "app/main_window.h"
#include "catalogue/catalogue_path.h"
#include "catalogue/record_database.h"
#include "runtime/window_runtime.h"

using namespace WindowRuntime;

namespace {
const ControlDescription kControls[] = {
    {.role = kSplashTimer,
     .name = "时钟1",
     .kind = ControlKind::Timer,
     .x = 32,
     .y = 32,
     .width = 26,
     .height = 26,
     .visible = false,
     .handler = OnSplashTimer,
     .timerPeriod = kSplashMilliseconds},
    {.role = kSplashBarTimer,
     .name = "时钟2",
     .kind = ControlKind::Timer,
     .x = 64,
     .y = 32,
     .width = 26,
     .height = 26,
     .visible = false,
     .handler = OnSplashBarTimer,
     .timerPeriod = kSplashBarMilliseconds},
};
}  // namespace

// The splash's whole look is its layered picture (OnSplashWindowCreated, in
// the skins), so the form gives it no background.
// Escape, Alt+F4 and the taskbar's Close run the catalogue check at once
// rather than closing the splash, which would leave the hidden main window
// behind with no way to show it.
const FormDescription SplashWindow{
    .title = "",
    .width = 500,
    .height = 517,
    .showInTaskbar = true,
    .draggable = false,
    .escape = EscapeKey::CallHandler,
    .onEscape = OnSplashTimer,
    .onCreated = OnSplashWindowCreated,
    .controls = kControls,
    .controlCount = std::size(kControls),
    .onClose = OnSplashTimer,
};

void OnSplashTimer() {
    const std::string path = CataloguePath();
    const bool present = FileExists(path);
    // A catalogue that is there but cannot be read ends the program here,
    // with the reader's reason, instead of leaving an empty list whose first
    // click is fatal.
    std::string problem;
    if (present && RecordDatabase::OpenDatabase(path, &problem)) {
        SetControlVisible(MainWindow, true);
        CloseForm(SplashWindow);
        return;
    }
    // No further tick while the message is open.
    SetTimerPeriod(SplashTimer, 0);
    SetTimerPeriod(SplashBarTimer, 0);
    // The reader's cause and place follow a sentence the player can act on.
    ShowErrorMessage(present ? "无法读取游戏数据库 database.dat：文件无法打开、已损坏，"
                               "或不是本程序的游戏数据库。\n详细信息：" +
                                   problem
                             : "未找到游戏数据库！");
    EndProgram(0);
}
