/*
 * Turns raw measurements into the profile's numbers and the information lines' texts, with no
 * calls into the system.
 */
#include "probe/hardware_numbers.h"

#include <cmath>

#include "base/convert.h"

namespace {

constexpr double kBytesPerMb = 1048576.0;
constexpr double kBytesPerGb = 1073741824.0;
constexpr double kRoundingNudge = 0.000000000001;

}  // namespace

std::int32_t VideoMemoryMbFromText(std::string_view adapterRamText) {
    // Read as signed, a 4 GB card's count (4293918720) would wrap to -1 MB.
    const auto bytes = static_cast<std::uint32_t>(TextToInt32(adapterRamText));
    // 4293918720 bytes, read unsigned, divide by 1048576 to exactly 4095 MB.
    return TruncateToInt32(static_cast<double>(bytes) / kBytesPerMb);
}

std::int32_t ProcessorCapacityMhz(std::int32_t maxClockMhz, std::int32_t logicalProcessors) {
    // The product is taken in double so it cannot overflow int32 first: 3600 MHz times 8
    // processors gives 28800.
    return TruncateToInt32(static_cast<double>(maxClockMhz) *
                           static_cast<double>(logicalProcessors));
}

double RoundHalfAwayFromZero(double value) {
    const double nudged = std::fabs(value) + kRoundingNudge;
    double whole = std::floor(nudged);
    // 2.4999999999999 nudges to 2.5000000000009, whose fraction reaches 0.5, so it rounds to 3;
    // -2.5 rounds to -3 via its magnitude.
    if (nudged - whole >= 0.5) whole += 1.0;
    return value < 0 ? -whole : whole;
}

double FreeBytesToRoundedGb(std::uint64_t freeBytes) {
    // 1610612736 free bytes are 1.5 GB and round to 2.
    return RoundHalfAwayFromZero(static_cast<double>(freeBytes) / kBytesPerGb);
}

std::string MemoryLine(std::int32_t memoryMb) {
    return IntToText(memoryMb) + " MB";
}

std::string VideoLine(std::string_view description, std::int32_t videoMemoryMb) {
    return std::string(description) + "   显存 " + IntToText(videoMemoryMb) + " MB";
}

std::string DiskLine(std::string_view driveLetter, double roundedGb) {
    return std::string(driveLetter) + "盘剩余: " + RealToText(roundedGb) + " GB";
}

std::string UnreadableDiskLine(std::string_view driveLetter) {
    return std::string(driveLetter) + "盘无法读取";
}

std::string SoundLine(std::string_view deviceName) {
    return deviceName.empty() ? std::string("未检测到声卡") : std::string(deviceName);
}
