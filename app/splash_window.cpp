#include "app/splash_window.h"

#include <iterator>

#include "app/check_session.h"
#include "app/main_window.h"
#include "app/skins.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_path.h"
#include "catalogue/file_problem.h"
#include "runtime/window_runtime.h"
#include "vantrel_version.h"
#include "win/text.h"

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
    {.role = kSplashPrepareTimer,
     .name = "时钟3",
     .kind = ControlKind::Timer,
     .x = 96,
     .y = 32,
     .width = 26,
     .height = 26,
     .visible = false,
     .handler = OnSplashPrepareTimer,
     .timerPeriod = kSplashPrepareMilliseconds},
};
}  // namespace

// The splash's whole look is its layered picture (OnSplashWindowCreated, in
// the skins), so the form gives it no background.
// Escape runs the catalogue check at once rather than closing the splash,
// which would leave the hidden main window behind with no way to show it.
// Alt+F4 and the taskbar's Close mean the player wants to quit: the program
// ends, as they end it once the main window shows.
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
    .onClose = OnSplashCloseAsked,
    .onScaleChanged = RescaleSplashSkins,
    .accessibleName = VANTREL_PRODUCT_NAME " 正在启动",
    .accessibleRole = AccessibleRole::Dialog,
};

namespace {

// The catalogue is read, and the main window's first page filled and composed
// behind the splash, once; only a catalogue that opened gets a main window
// ready, as any other ends the program at the check.
const CatalogueReading& ReadCatalogueAndPrepare() {
    CheckSession& session = Session();
    if (session.splash.reading) return *session.splash.reading;
    CatalogueReading& reading = session.splash.reading.emplace();
    reading.found = CatalogueExists();
    if (reading.found) reading.opened = OpenCatalogue(session.catalogue, &reading.problem);
    if (reading.opened) PrepareMainWindow();
    return reading;
}

}  // namespace

void ShowSplashWindow() {
    Session().splash = SplashState{};
    LoadForm(SplashWindow, true);
}

void OnSplashPrepareTimer() {
    SetTimerPeriod(SplashPrepareTimer, 0);
    ReadCatalogueAndPrepare();
}

void OnSplashCloseAsked() {
    EndProgram(0);
}

void OnSplashTimer() {
    if (Session().splash.catalogueChecked) return;
    Session().splash.catalogueChecked = true;
    // No further tick while a message is open.
    SetTimerPeriod(SplashTimer, 0);
    SetTimerPeriod(SplashBarTimer, 0);
    SetTimerPeriod(SplashPrepareTimer, 0);
    const CatalogueReading& reading = ReadCatalogueAndPrepare();
    if (!reading.found) {
        ShowErrorMessage("未找到游戏数据库！");
        EndProgram(0);
    }
    // A catalogue that is there but cannot be read at all ends the program
    // here, instead of leaving an empty list. The reader's cause and place,
    // in Chinese, follow a sentence the player can act on.
    if (!reading.opened) {
        ShowErrorMessage(
            "无法读取游戏数据库 database.dat：文件无法打开、已损坏，"
            "或不是本程序的游戏数据库。\n详细信息：" +
            win::GbkToUtf8(Catalogue::DescribeProblemInChinese(reading.problem)));
        EndProgram(0);
    }
    // Records that are not games are left out of the list, and requirements
    // the program cannot compare as stored are compared rounded up or held
    // at the range's end: both said once, before the player meets the list.
    // The catalogue words them in its own GBK.
    std::string notice =
        win::GbkToUtf8(Catalogue::DescribeLeftOutRecords(Session().catalogue.GetRecordFaults()));
    if (const auto file = Session().catalogue.CurrentFile()) {
        const std::string inexact = win::GbkToUtf8(Catalogue::DescribeInexactRequirements(*file));
        if (!inexact.empty()) notice += (notice.empty() ? "" : "\n\n") + inexact;
    }
    if (!notice.empty()) ShowMessage(notice, MB_ICONWARNING | MB_OK, "提示");
    // The main window shows first and the splash leaves after it, so no
    // frame shows neither; the splash's window itself goes once the main
    // window has painted.
    SetControlVisible(MainWindow, true);
    CloseForm(SplashWindow);
}
