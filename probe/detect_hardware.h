#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/requirements.h"

// Step two's measurement of the computer, as plain values: the hardware
// profile and the six information lines.

enum class InfoLine { Cpu, Memory, Video, Disk, Sound, Os };

struct HardwareLines {
    std::string cpu;
    std::string memory;
    std::string video;
    std::string disk;
    std::string sound;
    std::string os;
};

// A video card as its line names it, in the system code page.
struct DetectedVideoCard {
    std::string name;
    std::int32_t memoryMb = 0;
};

struct DetectedHardware {
    HardwareProfile profile;
    HardwareLines lines;
    // Every card WMI reported, in its order (at least one), and the one the
    // game will use, whose memory the profile and the video line hold.
    std::vector<DetectedVideoCard> videoCards;
    std::size_t gameCard = 0;
};

// The free space of a drive ("C"), rounded to whole GB as the comparison
// takes it, and its line. A drive that cannot be read (no medium, gone) is
// not measured: its gb is 0 and no figure, and its line says so.
struct FreeSpace {
    std::int32_t gb = 0;
    std::string line;
    bool measured = true;
};
FreeSpace MeasureFreeSpace(std::string_view driveLetter);

// Called with each line as soon as it is known, in the page's order.
using LineReady = std::function<void(InfoLine line, const std::string& text)>;

// Measures the computer, the disk line for driveLetter. Each WMI query
// processes pending messages, so other handlers may run inside it.
DetectedHardware MeasureHardware(std::string_view driveLetter, const LineReady& onLine = nullptr);
