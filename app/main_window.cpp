#include "app/main_window.h"

#include <windows.h>

#include <initializer_list>
#include <iterator>

#include "app/catalogue_reads.h"
#include "app/check_session.h"
#include "app/detect_hardware.h"
#include "app/evaluate.h"
#include "app/game_list.h"
#include "app/scan_window.h"
#include "app/skins.h"
#include "app/splash_window.h"
#include "assets/images.h"
#include "evaluation/load_requirements.h"
#include "runtime/window_runtime.h"
#include "vantrel_version.h"
#include "win/gdi.h"

using namespace WindowRuntime;

namespace {

constexpr char kHomePage[] = "https://www.vantrel.cn/";
constexpr std::uint32_t kRed = 0x0000FF;

void OnMinimizeClicked() {
    SetFormState(MainWindow, FormState::Minimised);
}
void OnCloseClicked() {
    EndProgram(0);
}
void OnHomePageLink() {
    OpenInBrowser(kHomePage);
}
// A copy that did not happen is said, or the player pastes the old clipboard.
void CopyReport(const std::string& report) {
    if (!report.empty() && !CopyTextToClipboard(MainWindow, report))
        ShowErrorMessage("复制失败：剪贴板正被其他程序占用，请稍后再试。");
}
// The report is the verdict page's: elsewhere there is none to copy.
void CopyCheckReport() {
    if (IsControlVisible(VerdictLabel)) CopyReport(ShownReportText(Session()));
}

const MenuEntry kVerdictMenu[] = {{"复制检测报告", CopyCheckReport}};

void CopyCatalogueReport() {
    CopyReport(CatalogueReportText(Session(), MainWindow.title, TodayText()));
}
void ShowOnlyRunning() {
    ShowOnlyRunningGames(true);
}
void ShowAllGames() {
    ShowOnlyRunningGames(false);
}

// Once the games are judged, the list's menu shows only what runs, or all
// again, and copies the whole catalogue's report. The menu key opens it too.
const MenuEntry kJudgedListMenu[] = {{"只显示可以流畅运行的游戏", ShowOnlyRunning},
                                     {"复制全部游戏检测报告", CopyCatalogueReport}};
const MenuEntry kFilteredListMenu[] = {{"显示全部游戏", ShowAllGames},
                                       {"复制全部游戏检测报告", CopyCatalogueReport}};

void OnContextMenu() {
    if (IsControlVisible(VerdictLabel)) {
        ShowContextMenu(MainWindow, kVerdictMenu);
        return;
    }
    const CheckSession& session = Session();
    if (IsControlVisible(GameList) && session.outcomes)
        ShowContextMenu(MainWindow, session.onlyRunning ? kFilteredListMenu : kJudgedListMenu);
}

// The names' column stays under its heading in the background picture; the
// types' takes the rest of the list's width.
const ListColumn kGameListColumns[] = {{.title = "游戏名称", .width = 150},
                                       {.title = "游戏类型", .width = 100, .fills = true}};

// clang-format off
const ControlDescription kControls[] = {
    // The chosen drive is read when step two runs, and again by an
    // evaluation when it is no longer the drive measured: a choice needs no
    // handler of its own.
    {.role = kDriveBox, .name = "驱动器框1", .kind = ControlKind::DriveBox, .x = 369, .y = 144, .width = 92, .height = 20,
     .accessibleName = "检测磁盘"},
    {.role = kVersionLabel, .name = "透明标签3", .kind = ControlKind::TransparentLabel, .x = 511, .y = 1, .width = 32, .height = 16,
     .text = "V1.1", .color = kBlack, .fontFace = "宋体", .fontHeight = 12},
    {.role = kHomePageLink, .name = "透明标签2", .kind = ControlKind::TransparentLabel, .x = 8, .y = 432, .width = 200, .height = 24,
     .text = "访问 Vantrel 官方网站", .color = kWhite, .handler = OnHomePageLink, .handCursor = true},
    {.role = kNoticeLabel, .name = "透明标签1", .kind = ControlKind::TransparentLabel, .x = 415, .y = 436, .width = 201, .height = 16,
     .text = "Vantrel 工作室出品 · 结果仅供参考", .color = kWhite},
    // Between the search box and the list's headings, shown once the games
    // are judged: the page before a detection is as it always was.
    {.role = kRunsCountLabel, .name = "透明标签18", .kind = ControlKind::TransparentLabel, .x = 154, .y = 106, .width = 330, .height = 13,
     .visible = false, .color = kWhite, .fontFace = "宋体", .fontHeight = 12, .accessibleCaption = "游戏统计："},
    {.role = kCloseButton, .name = "按钮7", .kind = ControlKind::PushButton, .x = 576, .y = 0, .width = 44, .height = 17,
     .handler = OnCloseClicked, .accessibleName = "关闭"},
    {.role = kMinimizeButton, .name = "按钮6", .kind = ControlKind::PushButton, .x = 545, .y = 0, .width = 31, .height = 17,
     .handler = OnMinimizeClicked, .accessibleName = "最小化"},
    {.role = kGameList, .name = "超级列表框1", .kind = ControlKind::ListView, .x = 134, .y = 145, .width = 348, .height = 194,
     .handler = OnGameListClick, .activateHandler = OnGameListActivate, .selectHandler = OnGameListSelect,
     .columns = kGameListColumns, .columnCount = static_cast<int>(std::size(kGameListColumns)),
     .accessibleName = "游戏列表"},
    {.role = kSearchBox, .name = "编辑框1", .kind = ControlKind::EditBox, .x = 154, .y = 86, .width = 300, .height = 17,
     .handler = SearchGameList, .accessibleName = "搜索游戏"},
    {.role = kSearchButton, .name = "按钮4", .kind = ControlKind::PushButton, .x = 464, .y = 81, .width = 24, .height = 24,
     .text = "搜索", .handler = SearchGameList, .accessibleName = "搜索"},
    {.role = kVerdictLabel, .name = "透明标签12", .kind = ControlKind::TransparentLabel, .x = 73, .y = 288, .width = 477, .height = 55,
     .visible = false, .text = "检测报告", .color = kBlack, .fontFace = "宋体", .fontHeight = 16},
    // Below the verdict's two lines, inside its frame, and shown only for a
    // game that recommends values: it lies over the verdict label's foot,
    // which the sentence then leaves free. Later in this table, so above it.
    {.role = kRecommendationLabel, .name = "透明标签17", .kind = ControlKind::TransparentLabel, .x = 73, .y = 327, .width = 477, .height = 17,
     .visible = false, .color = kBlack, .fontFace = "宋体", .fontHeight = 14},
    {.role = kDiskResultLabel, .name = "透明标签16", .kind = ControlKind::TransparentLabel, .x = 314, .y = 222, .width = 238, .height = 16,
     .visible = false, .text = "磁盘空间检测未通过！", .color = kRed},
    {.role = kVideoResultLabel, .name = "透明标签15", .kind = ControlKind::TransparentLabel, .x = 314, .y = 182, .width = 238, .height = 16,
     .visible = false, .text = "显卡检测未通过！", .color = kRed},
    {.role = kMemoryResultLabel, .name = "透明标签14", .kind = ControlKind::TransparentLabel, .x = 314, .y = 141, .width = 238, .height = 16,
     .visible = false, .text = "内存检测未通过！", .color = kRed},
    {.role = kCpuResultLabel, .name = "透明标签13", .kind = ControlKind::TransparentLabel, .x = 314, .y = 101, .width = 238, .height = 16,
     .visible = false, .text = "CPU检测未通过！", .color = kRed},
    {.role = kCpuInfoLabel, .name = "透明标签10", .kind = ControlKind::TransparentLabel, .x = 187, .y = 100, .width = 312, .height = 16,
     .visible = false, .accessibleCaption = "处理器："},
    {.role = kMemoryInfoLabel, .name = "透明标签7", .kind = ControlKind::TransparentLabel, .x = 187, .y = 144, .width = 312, .height = 16,
     .visible = false, .accessibleCaption = "内存："},
    {.role = kVideoInfoLabel, .name = "透明标签4", .kind = ControlKind::TransparentLabel, .x = 187, .y = 186, .width = 312, .height = 16,
     .visible = false, .accessibleCaption = "显卡："},
    {.role = kDiskInfoLabel, .name = "透明标签8", .kind = ControlKind::TransparentLabel, .x = 187, .y = 230, .width = 312, .height = 16,
     .visible = false, .accessibleCaption = "磁盘空间："},
    {.role = kSoundInfoLabel, .name = "透明标签5", .kind = ControlKind::TransparentLabel, .x = 187, .y = 271, .width = 312, .height = 16,
     .visible = false, .accessibleCaption = "声卡："},
    {.role = kOsInfoLabel, .name = "透明标签6", .kind = ControlKind::TransparentLabel, .x = 187, .y = 313, .width = 312, .height = 16,
     .visible = false, .accessibleCaption = "操作系统："},
    {.role = kStep3Button, .name = "按钮3", .kind = ControlKind::PushButton, .x = 407, .y = 401, .width = 160, .height = 30,
     .text = "第三步", .handler = ShowStep3, .accessibleName = "第三步 查看结果", .isUnavailable = AreStepsHeld},
    {.role = kStep2Button, .name = "按钮2", .kind = ControlKind::PushButton, .x = 230, .y = 401, .width = 160, .height = 30,
     .text = "第二步", .handler = ShowStep2, .accessibleName = "第二步 检测配置", .isUnavailable = AreStepsHeld},
    {.role = kStep1Button, .name = "按钮1", .kind = ControlKind::PushButton, .x = 51, .y = 401, .width = 160, .height = 30,
     .text = "第一步", .handler = ShowStep1, .accessibleName = "第一步 选择游戏", .isUnavailable = AreStepsHeld},
    {.role = kVerdictPicture, .name = "图片框1", .kind = ControlKind::PictureBox, .x = 120, .y = 96, .width = 128, .height = 128,
     .visible = false, .accessibleName = "检测结果"},
};
// clang-format on

// The way a player reads the page: find a game, pick it and its drive, then
// the steps from left to right; then the home-page link at the foot and the
// two small buttons at the top, which a keyboard has no other way to reach.
const int kTabOrder[] = {kSearchBox,   kSearchButton, kGameList,     kDriveBox,       kStep1Button,
                         kStep2Button, kStep3Button,  kHomePageLink, kMinimizeButton, kCloseButton};
// Pixels kept clear between the drive box and the list's rows around it.
constexpr int kDriveBoxClearance = 2;

// The drive box lies over the list's top right corner. The list is clipped
// around it, so a row's highlight and focus rectangle stop short of the box
// instead of running on beneath it.
void ClipGameListAroundDriveBox() {
    HWND list = GetControlHandle(GameList);
    HWND box = GetControlHandle(DriveBox);
    RECT listRect{}, boxRect{};
    if (!list || !box || !GetWindowRect(list, &listRect) || !GetWindowRect(box, &boxRect)) return;
    OffsetRect(&boxRect, -listRect.left, -listRect.top);
    InflateRect(&boxRect, kDriveBoxClearance, kDriveBoxClearance);
    win::Region shape(
        CreateRectRgn(0, 0, listRect.right - listRect.left, listRect.bottom - listRect.top));
    win::Region hole(CreateRectRgnIndirect(&boxRect));
    if (!shape || !hole || CombineRgn(shape.Get(), shape.Get(), hole.Get(), RGN_DIFF) == ERROR)
        return;
    // The system owns a region it has taken.
    if (SetWindowRgn(list, shape.Get(), FALSE)) shape.Detach();
}

void SetVisible(std::initializer_list<Control> controls, bool visible) {
    for (Control c : controls) SetControlVisible(c, visible);
}

// The detection dispatches messages while it works, so a step button or the
// list can be pressed in the middle of it. Those presses are ignored rather
// than made to wait: a handler called from inside the detection's own
// dispatch cannot wait for the detection, which resumes only when the
// handler returns, and a press replayed afterwards would act on a page the
// user no longer sees.
class DetectionRun {
  public:
    explicit DetectionRun(CheckSession& session) : session_(session) {
        session_.detectionRunning = true;
    }
    ~DetectionRun() { session_.detectionRunning = false; }
    DetectionRun(const DetectionRun&) = delete;
    DetectionRun& operator=(const DetectionRun&) = delete;

  private:
    CheckSession& session_;
};

}  // namespace

const FormDescription MainWindow{
    .title = VANTREL_PRODUCT_NAME " V" VANTREL_VERSION,
    .width = 620,
    .height = 455,
    .showInTaskbar = true,
    .draggable = true,
    .escape = EscapeKey::Close,
    .onEscape = nullptr,
    .onCreated = OnMainWindowCreated,
    .controls = kControls,
    .controlCount = std::size(kControls),
    .tabOrder = kTabOrder,
    .tabOrderCount = std::size(kTabOrder),
    .onCopy = CopyCheckReport,
    .onContextMenu = OnContextMenu,
    .onScaleChanged = OnMainWindowScaleChanged,
    .firstFocus = kSearchBox,
};

void OnMainWindowCreated() {
    // The splash's timer shows this window from inside the modal load below,
    // so its look is set first: no frame of a grey form with plain buttons.
    SetFormBackground(MainWindow, Step1Background);
    SkinMainWindow();
    ClipGameListAroundDriveBox();
    // Returns once the splash has closed; by then it has shown this window,
    // prepared behind it (PrepareMainWindow), or ended the program.
    ShowSplashWindow();
}

void OnMainWindowScaleChanged() {
    RescaleMainWindowSkins();
    ClipGameListAroundDriveBox();
}

void PrepareMainWindow() {
    FillGameList();
    RedrawControl(DriveBox);
    PrepareFormPage(MainWindow);
}

bool IsDetectionRunning() {
    return Session().detectionRunning;
}

// While the scanning window shows, the steps wait for it: a press then would
// restart the detection under the window or put a verdict under its
// "请稍候". Once it has closed, every press counts.
bool AreStepsHeld() {
    return IsDetectionRunning() || IsFormLoaded(ScanWindow);
}

namespace {

// A step pressed while held waits for the scanning window, as said above,
// and the window comes to the front (back on the screen where a minimise
// took it away), so that the player sees why nothing else happened.
bool HoldStepInSight() {
    if (!AreStepsHeld()) return false;
    if (IsFormLoaded(ScanWindow)) SetControlVisible(ScanWindow, true);
    return true;
}

}  // namespace

// Each step draws its new page once, whole: the background and the controls
// it shows and hides reach the screen together (FormUpdate), never a page
// half changed.
void ShowStep1() {
    if (HoldStepInSight()) return;
    const FormUpdate update(MainWindow);
    SetFormBackground(MainWindow, Step1Background);
    SetVisible({SearchBox, SearchButton, GameList, DriveBox}, true);
    ShowRunsCount(Session());
    SetVisible({VideoInfoLabel, SoundInfoLabel, OsInfoLabel, MemoryInfoLabel, DiskInfoLabel,
                CpuInfoLabel, VerdictLabel, CpuResultLabel, MemoryResultLabel, VideoResultLabel,
                DiskResultLabel, VerdictPicture, RecommendationLabel},
               false);
}

void ShowStep2() {
    if (HoldStepInSight()) return;
    CheckSession& session = Session();
    if (!session.GameChosen) {
        ShowErrorMessage("请您先选择游戏！");
        return;
    }
    {
        // Drawn before the detection starts: it dispatches messages as it
        // goes, and would paint the page piece by piece.
        const FormUpdate update(MainWindow);
        SetFormBackground(MainWindow, Step2Background);
        session.ConfigDetected = true;
        SetVisible({SearchBox, SearchButton, GameList, VerdictLabel, CpuResultLabel,
                    MemoryResultLabel, VideoResultLabel, DiskResultLabel, VerdictPicture, DriveBox,
                    RecommendationLabel, RunsCountLabel},
                   false);
        SetVisible({VideoInfoLabel, SoundInfoLabel, OsInfoLabel, MemoryInfoLabel, DiskInfoLabel,
                    CpuInfoLabel},
                   true);
    }
    ShowScanWindow();
    {
        const DetectionRun run(session);
        DetectHardware(session);
    }
    JudgeEveryGame(session);
    OnDetectionEnded();
}

void ShowStep3() {
    if (HoldStepInSight()) return;
    if (!Session().ConfigDetected) {
        ShowErrorMessage("请您先检测配置！");
        return;
    }
    {
        // The verdict is written inside the update too, so the page appears with it.
        const FormUpdate update(MainWindow);
        SetFormBackground(MainWindow, Step3Background);
        SetVisible({SearchBox, SearchButton, GameList, VideoInfoLabel, SoundInfoLabel, OsInfoLabel,
                    MemoryInfoLabel, DiskInfoLabel, CpuInfoLabel, DriveBox, RunsCountLabel},
                   false);
        SetVisible({VerdictLabel, CpuResultLabel, MemoryResultLabel, VideoResultLabel,
                    DiskResultLabel, VerdictPicture},
                   true);
        // The recommendation's line shows with the verdict that has one.
        EvaluateSelectedGame();
    }
    // Read out wherever the focus is: the player who pressed 第三步 hears
    // the verdict, also when it is the same as before.
    AnnounceControl(VerdictLabel);
}

void EvaluateSelectedGame() {
    // An empty list has no game to evaluate.
    if (ListGetItemCount(GameList) == 0) return;
    // With nothing selected (the selection toggled off from the keyboard),
    // the game chosen last; with none ever chosen, as after an empty search,
    // the first listed game: the first record when every record is a game,
    // and never a record that was left out.
    CheckSession& session = Session();
    const int index = ListGetCurrentItem(GameList);
    // The chosen game is judged even where a filter hides it from the list.
    const std::int32_t record = index >= 0             ? ListGetItemData(GameList, index)
                                : session.chosenRecord ? *session.chosenRecord
                                                       : ListGetItemData(GameList, 0);
    session.catalogue.GoToRecord(record);
    session.requirements = ValueOrEnd(LoadRequirements(session.catalogue));
    // Another drive changes every game's disk line: the list judges again.
    if (MeasureChosenDriveAgain(session)) JudgeEveryGame(session);
    EvaluateRequirements(session);
}
