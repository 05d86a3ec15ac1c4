#include "probe/detect_hardware.h"

#include "app/main_window_controls.h"
#include "evaluation/requirements.h"
#include "probe/automation.h"
#include "probe/hardware_numbers.h"
#include "probe/platform_hooks.h"
#include "probe/video_memory.h"
#include "probe/wmi_query.h"
#include "runtime/convert.h"
#include "runtime/window_runtime.h"
#include "win/text.h"

namespace {

constexpr const char* kVideoControllerQuery = "Select * From Win32_VideoController";
constexpr const char* kProcessorQuery = "Select * From Win32_Processor";
constexpr const char* kOperatingSystemQuery = "Select * From Win32_OperatingSystem";

// AdapterRAM is a 32-bit count and stops short of 4 GB; the driver's
// registered size, where there is one, tells the card's true size.
std::int32_t DetectVideoMemoryMb(const std::string& description) {
    const std::int32_t adapterRamMb =
        VideoMemoryMbFromText(QueryWmiProperty(kVideoControllerQuery, "AdapterRAM"));
    const std::wstring wide = win::AnsiToUtf16(description);
    return ChooseVideoMemoryMb(adapterRamMb, std::u16string(wide.begin(), wide.end()),
                               GetDisplayAdapterKeys());
}

}  // namespace

// Other handlers may run inside each query (it processes pending messages),
// so every field is stored as soon as it is known and the lines follow in
// the page's order.
void DetectHardware() {
    HardwareProfile& profile = gHardwareProfile;
    profile.memoryMb = WindowRuntime::GetMemorySizeMb();
    // The card's name picks its registry key, so it is read before the size.
    const std::string videoDescription = QueryWmiProperty(kVideoControllerQuery, "Description");
    profile.videoMemoryMb = DetectVideoMemoryMb(videoDescription);
    profile.maxClockMhz = TextToInt32(QueryWmiProperty(kProcessorQuery, "MaxClockSpeed"));
    profile.logicalProcessors =
        TextToInt32(QueryWmiProperty(kProcessorQuery, "NumberOfLogicalProcessors"));
    profile.cpuMhz = ProcessorCapacityMhz(profile.maxClockMhz, profile.logicalProcessors);

    WindowRuntime::SetControlText(CpuInfoLabel, QueryWmiProperty(kProcessorQuery, "Name"));
    WindowRuntime::SetControlText(MemoryInfoLabel, MemoryLine(profile.memoryMb));
    WindowRuntime::SetControlText(VideoInfoLabel,
                                  VideoLine(videoDescription, profile.videoMemoryMb));
    WindowRuntime::SetControlText(DiskInfoLabel, GetFreeDiskSpaceText());
    WindowRuntime::SetControlText(SoundInfoLabel, SoundLine(WindowRuntime::GetSoundCardName()));
    WindowRuntime::SetControlText(OsInfoLabel, QueryWmiProperty(kOperatingSystemQuery, "Caption"));
}

std::string GetFreeDiskSpaceText() {
    const std::string drive = WindowRuntime::GetSelectedDrive(DriveBox);
    const double roundedGb = FreeBytesToRoundedGb(GetFreeBytesForCaller(drive + ":\\"));
    gHardwareProfile.diskFreeGb = TruncateToInt32(roundedGb);
    return DiskLine(drive, roundedGb);
}
