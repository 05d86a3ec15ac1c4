#include "app/scan_window.h"

#include <iterator>

#include "app/check_session.h"
#include "app/main_window_controls.h"
#include "app/steps.h"
#include "assets/images.h"
#include "runtime/window_runtime.h"

using namespace WindowRuntime;

namespace {
// The dark navy of the background picture, shown only if it fails to draw.
constexpr std::uint32_t kCanvasColor = 0x2E1A0D;
// Light text on the dark picture.
constexpr std::uint32_t kLabelColor = 0xFFF2EA;
// The text starts clear of the picture's right edge (16 + 32), with a gap.
constexpr int kLabelX = 60;
const ControlDescription kControls[] = {
    {.role = kScanCanvas,
     .name = "画板1",
     .kind = ControlKind::Canvas,
     .x = 0,
     .y = 0,
     .width = 295,
     .height = 70,
     .image = &ScanBackground,
     .backColor = kCanvasColor},
    {.role = kScanTimer,
     .name = "时钟1",
     .kind = ControlKind::Timer,
     .x = 263,
     .y = 7,
     .width = 26,
     .height = 26,
     .visible = false,
     .handler = OnScanTimer,
     .parentRole = kScanCanvas,
     .timerPeriod = kScanMilliseconds},
    {.role = kScanPicture,
     .name = "图片框1",
     .kind = ControlKind::PictureBox,
     .x = 16,
     .y = 16,
     .width = 32,
     .height = 32,
     .parentRole = kScanCanvas,
     .image = &ScanPictureImage,
     .accessibleName = "检测进行中"},
    {.role = kScanLabel,
     .name = "透明标签1",
     .kind = ControlKind::TransparentLabel,
     .x = kLabelX,
     .y = 21,
     .width = 295 - kLabelX - 4,
     .height = 32,
     .text = "正在检测您的硬件，请稍候...\r\nScanning your hardware, please wait...",
     .color = kLabelColor,
     .parentRole = kScanCanvas},
};
}  // namespace

const FormDescription ScanWindow{
    .title = "",
    .width = 295,
    .height = 70,
    .showInTaskbar = false,
    .draggable = false,
    .escape = EscapeKey::CallHandler,
    .onEscape = OnScanWindowEscape,
    .onCreated = nullptr,
    .controls = kControls,
    .controlCount = std::size(kControls),
    .onClose = OnScanWindowCloseAsked,
    // Untitled on the screen; a reader hears what it is for, and at once.
    .accessibleName = "正在检测您的硬件，请稍候",
    .accessibleRole = AccessibleRole::Alert,
};

// The window stays until the detection has ended and its three seconds are
// up, whichever comes last: the step buttons are ignored while it shows, so
// closing it earlier would leave the player pressing buttons that do nothing
// under no sign of why.
void ShowScanWindow() {
    Session().scan = ScanState{};
    LoadForm(ScanWindow, MainWindow);
}

void OnScanTimer() {
    SetTimerPeriod(ScanTimer, 0);
    Session().scan.timeUp = true;
    if (!IsDetectionRunning()) CloseForm(ScanWindow);
}

void OnDetectionEnded() {
    const ScanState& scan = Session().scan;
    if (scan.timeUp || scan.escaped) CloseForm(ScanWindow);
}

// Escape shortens the three seconds, but not the detection.
void OnScanWindowEscape() {
    Session().scan.escaped = true;
    if (!IsDetectionRunning()) CloseForm(ScanWindow);
}

// Alt+F4 means the player wants to quit, as it does on the main window.
// During the detection a message reaches this window only between two of its
// property reads, where stopping leaves nothing half done: the program
// writes nothing.
void OnScanWindowCloseAsked() {
    EndProgram(0);
}
