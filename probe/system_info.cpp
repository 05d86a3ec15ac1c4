#include "probe/system_info.h"

#include <windows.h>
// mmsystem.h needs the types of windows.h.
#include <mmsystem.h>

#include <cstring>
#include <cwchar>
#include <string_view>

#include "win/text.h"

namespace Probe {

std::int32_t GetMemorySizeMb() {
    std::uint64_t totalBytes = 0;
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status)) {
        totalBytes = status.ullTotalPhys;
    } else {
        MEMORYSTATUS oldStatus{};
        oldStatus.dwLength = sizeof oldStatus;
        GlobalMemoryStatus(&oldStatus);
        totalBytes = oldStatus.dwTotalPhys;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(totalBytes >> 20));
}

std::string GetSoundCardName() {
    if (waveOutGetNumDevs() == 0) return {};
    WAVEOUTCAPSW caps{};
    if (waveOutGetDevCapsW(0, &caps, sizeof caps) != MMSYSERR_NOERROR) return {};
    // szPname is meant to end in a zero, but a driver may fill all of it.
    return win::Utf16ToUtf8(std::wstring_view(caps.szPname, wcsnlen(caps.szPname, MAXPNAMELEN)));
}

}  // namespace Probe
