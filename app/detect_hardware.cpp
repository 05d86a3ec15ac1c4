/*
 * Fills the session's step-two state and keeps the page's lines in step with it. DetectHardware
 * measures the drive chosen in the drive box and writes each reported line into both
 * session.hardwareLines and its label, then copies the profile, drive and cards into the session.
 * MeasureChosenDriveAgain reuses GetFreeDiskSpaceText to refresh only the disk figures and line
 * after a detection. VideoCardsText reads the stored cards.
 */
#include "app/detect_hardware.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/check_session.h"
#include "app/main_window_controls.h"
#include "probe/detect_hardware.h"
#include "probe/hardware_numbers.h"
#include "runtime/window_runtime.h"

namespace {

// In the order of InfoLine.
constexpr WindowRuntime::Control kInfoLabels[] = {CpuInfoLabel,  MemoryInfoLabel, VideoInfoLabel,
                                                  DiskInfoLabel, SoundInfoLabel,  OsInfoLabel};
// Ties the table to InfoLine: a change in InfoLine's count fails the build instead of indexing
// past the labels.
static_assert(std::size(kInfoLabels) == static_cast<std::size_t>(InfoLine::Os) + 1);

}  // namespace

// Each line is written as soon as it is known: the queries process pending
// messages, so the page shows the lines arriving rather than all at the end.
void DetectHardware(CheckSession& session) {
    const std::string drive = WindowRuntime::GetSelectedDrive(DriveBox);
    // Cleared first, so no line from an earlier detection survives where this one reports none.
    session.hardwareLines = {};
    const DetectedHardware detected =
        MeasureHardware(drive, [&session](InfoLine line, const std::string& text) {
            session.hardwareLines[static_cast<std::size_t>(line)] = text;
            WindowRuntime::SetControlText(kInfoLabels[static_cast<int>(line)], text);
        });
    session.profile = detected.profile;
    // A non-empty drive marks a finished detection for MeasureChosenDriveAgain and FillGameList.
    session.measuredDrive = drive;
    session.videoCards = detected.videoCards;
    session.gameCard = detected.gameCard;
}

std::string VideoCardsText(const CheckSession& session) {
    const std::vector<DetectedVideoCard>& cards = session.videoCards;
    // One card gives empty text, so the video result line adds nothing to its tooltip.
    if (cards.size() < 2) return {};
    std::string text = "本机显卡:";
    for (std::size_t i = 0; i < cards.size(); ++i) {
        text += "\r\n" + VideoLine(cards[i].name, cards[i].memoryMb);
        if (i == session.gameCard) text += "  (游戏使用)";
    }
    return text;
}

std::string GetFreeDiskSpaceText(CheckSession& session) {
    FreeSpace space = MeasureFreeSpace(WindowRuntime::GetSelectedDrive(DriveBox));
    session.profile.diskFreeGb = space.gb;
    session.profile.diskUnreadable = !space.measured;
    return std::move(space.line);
}

bool MeasureChosenDriveAgain(CheckSession& session) {
    const std::string drive = WindowRuntime::GetSelectedDrive(DriveBox);
    // Detection on "C" with the box now on "D" measures again and records "D"; before any
    // detection, or on the same drive, nothing changes.
    if (session.measuredDrive.empty() || drive == session.measuredDrive) return false;
    std::string line = GetFreeDiskSpaceText(session);
    WindowRuntime::SetControlText(DiskInfoLabel, line);
    session.hardwareLines[static_cast<std::size_t>(InfoLine::Disk)] = std::move(line);
    session.measuredDrive = drive;
    return true;
}
