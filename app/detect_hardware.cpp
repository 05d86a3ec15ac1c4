#include "app/detect_hardware.h"

#include <cstddef>
#include <iterator>

#include "app/main_window_controls.h"
#include "evaluation/requirements.h"
#include "probe/detect_hardware.h"
#include "runtime/window_runtime.h"

namespace {

// In the order of InfoLine.
constexpr WindowRuntime::Control kInfoLabels[] = {CpuInfoLabel,  MemoryInfoLabel, VideoInfoLabel,
                                                  DiskInfoLabel, SoundInfoLabel,  OsInfoLabel};
static_assert(std::size(kInfoLabels) == static_cast<std::size_t>(InfoLine::Os) + 1);

}  // namespace

// Each line is written as soon as it is known: the queries process pending
// messages, so the page shows the lines arriving rather than all at the end.
void DetectHardware() {
    const DetectedHardware detected = MeasureHardware(
        WindowRuntime::GetSelectedDrive(DriveBox), [](InfoLine line, const std::string& text) {
            WindowRuntime::SetControlText(kInfoLabels[static_cast<int>(line)], text);
        });
    gHardwareProfile = detected.profile;
}

std::string GetFreeDiskSpaceText() {
    FreeSpace space = MeasureFreeSpace(WindowRuntime::GetSelectedDrive(DriveBox));
    gHardwareProfile.diskFreeGb = space.gb;
    return std::move(space.line);
}
