#include "app/detect_hardware.h"

#include <cstddef>
#include <iterator>
#include <vector>

#include "app/main_window_controls.h"
#include "evaluation/requirements.h"
#include "probe/detect_hardware.h"
#include "probe/hardware_numbers.h"
#include "runtime/window_runtime.h"

namespace {

// In the order of InfoLine.
constexpr WindowRuntime::Control kInfoLabels[] = {CpuInfoLabel,  MemoryInfoLabel, VideoInfoLabel,
                                                  DiskInfoLabel, SoundInfoLabel,  OsInfoLabel};
static_assert(std::size(kInfoLabels) == static_cast<std::size_t>(InfoLine::Os) + 1);

std::vector<DetectedVideoCard> gVideoCards;
std::size_t gGameCard = 0;

}  // namespace

// Each line is written as soon as it is known: the queries process pending
// messages, so the page shows the lines arriving rather than all at the end.
void DetectHardware() {
    const DetectedHardware detected = MeasureHardware(
        WindowRuntime::GetSelectedDrive(DriveBox), [](InfoLine line, const std::string& text) {
            WindowRuntime::SetControlText(kInfoLabels[static_cast<int>(line)], text);
        });
    gHardwareProfile = detected.profile;
    gVideoCards = detected.videoCards;
    gGameCard = detected.gameCard;
}

std::string VideoCardsText() {
    if (gVideoCards.size() < 2) return {};
    std::string text = "本机显卡:";
    for (std::size_t i = 0; i < gVideoCards.size(); ++i) {
        text += "\r\n" + VideoLine(gVideoCards[i].name, gVideoCards[i].memoryMb);
        if (i == gGameCard) text += "  (游戏使用)";
    }
    return text;
}

std::string GetFreeDiskSpaceText() {
    FreeSpace space = MeasureFreeSpace(WindowRuntime::GetSelectedDrive(DriveBox));
    gHardwareProfile.diskFreeGb = space.gb;
    return std::move(space.line);
}
