#include "probe/detect_hardware.h"

#include <optional>
#include <utility>
#include <vector>

#include "base/convert.h"
#include "evaluation/requirements.h"
#include "probe/automation.h"
#include "probe/hardware_numbers.h"
#include "probe/platform_hooks.h"
#include "probe/system_info.h"
#include "probe/video_memory.h"
#include "probe/wmi_query.h"
#include "runtime/window_runtime.h"
#include "win/text.h"

namespace {

constexpr const char* kVideoControllerQuery = "Select * From Win32_VideoController";
constexpr const char* kProcessorQuery = "Select * From Win32_Processor";
constexpr const char* kOperatingSystemQuery = "Select * From Win32_OperatingSystem";

std::u16string ToU16(const std::string& text) {
    const std::wstring wide = win::Utf8ToUtf16(text);
    return std::u16string(wide.begin(), wide.end());
}

std::string ToUtf8(const std::u16string& text) {
    return win::Utf16ToUtf8(std::wstring(text.begin(), text.end()));
}

// Every controller's name and AdapterRAM from one query, so that each name is
// paired with its own memory. WMI's name is kept as WMI gives it, or the
// driver's stands in where WMI could only give the controller's device ID.
void DetectVideoCards(const std::vector<DisplayAdapterKey>& keys, DetectedHardware& detected) {
    std::vector<std::string> descriptions;
    std::vector<VideoController> controllers;
    for (const WmiObjectValues& object :
         QueryWmiObjects(kVideoControllerQuery, {"Description", "AdapterRAM"})) {
        const std::string description = object[0].value_or("");
        descriptions.push_back(description);
        // AdapterRAM is a 32-bit count and stops short of 4 GB; the driver's
        // registered size, where there is one, tells the card's true size.
        controllers.push_back({ToU16(description), VideoMemoryMbFromText(object[1].value_or(""))});
    }
    const std::vector<VideoCard> cards = DescribeVideoCards(controllers, keys);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const bool wmiNamed =
            i < descriptions.size() && !IsControllerDeviceId(controllers[i].description);
        detected.videoCards.push_back(
            {wmiNamed ? descriptions[i] : ToUtf8(cards[i].name), cards[i].memoryMb});
    }
    detected.gameCard = ChooseGameCard(cards);
}

}  // namespace

FreeSpace MeasureFreeSpace(std::string_view driveLetter) {
    const std::string root = std::string(driveLetter) + ":\\";
    const std::optional<std::uint64_t> freeBytes = GetFreeBytesForCaller(root);
    if (!freeBytes) return {0, UnreadableDiskLine(driveLetter), false};
    const double roundedGb = FreeBytesToRoundedGb(*freeBytes);
    return {TruncateToInt32(roundedGb), DiskLine(driveLetter, roundedGb)};
}

// The queries run in the order the detection has always made them, and each
// line is handed on as soon as it is known, so that whoever shows them does
// so in the page's order while the slower queries still run.
DetectedHardware MeasureHardware(std::string_view driveLetter, const LineReady& onLine) {
    DetectedHardware detected;
    HardwareProfile& profile = detected.profile;
    HardwareLines& lines = detected.lines;
    auto ready = [&onLine](InfoLine line, const std::string& text) {
        if (onLine) onLine(line, text);
    };
    profile.memoryMb = Probe::GetMemorySizeMb();
    // The cards' names pick their registry keys, so the keys are read first.
    DetectVideoCards(GetDisplayAdapterKeys(), detected);
    const DetectedVideoCard& gameCard = detected.videoCards[detected.gameCard];
    profile.videoMemoryMb = gameCard.memoryMb;
    profile.maxClockMhz = TextToInt32(QueryWmiProperty(kProcessorQuery, "MaxClockSpeed"));
    profile.logicalProcessors =
        TextToInt32(QueryWmiProperty(kProcessorQuery, "NumberOfLogicalProcessors"));
    profile.cpuMhz = ProcessorCapacityMhz(profile.maxClockMhz, profile.logicalProcessors);

    lines.cpu = QueryWmiProperty(kProcessorQuery, "Name");
    ready(InfoLine::Cpu, lines.cpu);
    lines.memory = MemoryLine(profile.memoryMb);
    ready(InfoLine::Memory, lines.memory);
    lines.video = VideoLine(gameCard.name, gameCard.memoryMb);
    ready(InfoLine::Video, lines.video);
    FreeSpace freeSpace = MeasureFreeSpace(driveLetter);
    profile.diskFreeGb = freeSpace.gb;
    profile.diskUnreadable = !freeSpace.measured;
    lines.disk = std::move(freeSpace.line);
    ready(InfoLine::Disk, lines.disk);
    lines.sound = SoundLine(Probe::GetSoundCardName());
    ready(InfoLine::Sound, lines.sound);
    lines.os = QueryWmiProperty(kOperatingSystemQuery, "Caption");
    ready(InfoLine::Os, lines.os);
    return detected;
}
