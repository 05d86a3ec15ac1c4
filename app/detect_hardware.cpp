#include "app/detect_hardware.h"

#include "app/main_window_controls.h"
#include "evaluation/requirements.h"
#include "probe/detect_hardware.h"
#include "runtime/window_runtime.h"

namespace {

WindowRuntime::Control InfoLabel(InfoLine line) {
    switch (line) {
        case InfoLine::Cpu:
            return CpuInfoLabel;
        case InfoLine::Memory:
            return MemoryInfoLabel;
        case InfoLine::Video:
            return VideoInfoLabel;
        case InfoLine::Disk:
            return DiskInfoLabel;
        case InfoLine::Sound:
            return SoundInfoLabel;
        case InfoLine::Os:
            break;
    }
    return OsInfoLabel;
}

}  // namespace

// Each line is written as soon as it is known: the queries process pending
// messages, so the page shows the lines arriving rather than all at the end.
void DetectHardware() {
    const DetectedHardware detected = MeasureHardware(
        WindowRuntime::GetSelectedDrive(DriveBox), [](InfoLine line, const std::string& text) {
            WindowRuntime::SetControlText(InfoLabel(line), text);
        });
    gHardwareProfile = detected.profile;
}

std::string GetFreeDiskSpaceText() {
    FreeSpace space = MeasureFreeSpace(WindowRuntime::GetSelectedDrive(DriveBox));
    gHardwareProfile.diskFreeGb = space.gb;
    return std::move(space.line);
}
