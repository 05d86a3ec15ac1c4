#pragma once
#include <cstdint>
#include <optional>

// What the game recommends beside its minimum, read from record fields 7 to
// 10 in the same units; a value the record does not give is absent.
struct RecommendedValues {
    std::optional<std::int32_t> cpuMhz;
    std::optional<std::int32_t> memoryMb;
    std::optional<std::int32_t> videoMemoryMb;
    std::optional<std::int32_t> diskGb;
};

// The figures as the game gives them, for the page and the report, where
// they differ from the values compared: a value beyond the 32-bit range is
// compared held at the range's end, but "推荐 2147483647 MHz" is not what the
// game asks. Absent where the compared value is the figure.
struct RequirementFigures {
    std::optional<std::int64_t> cpuMhz;
    std::optional<std::int64_t> memoryMb;
    std::optional<std::int64_t> videoMemoryMb;
    std::optional<std::int64_t> diskGb;
};

// The selected game's required values, read from record fields 3 to 6, and
// what it recommends.
struct GameRequirements {
    std::int32_t cpuMhz = 0;
    std::int32_t memoryMb = 0;
    std::int32_t videoMemoryMb = 0;
    std::int32_t diskGb = 0;
    RecommendedValues recommended{};
    RequirementFigures minimumFigures{};
    RequirementFigures recommendedFigures{};
};

// The detected values in the same units; all zero until the first detection.
struct HardwareProfile {
    std::int32_t cpuMhz = 0;
    std::int32_t memoryMb = 0;
    std::int32_t videoMemoryMb = 0;
    std::int32_t diskFreeGb = 0;
    std::int32_t maxClockMhz = 0;
    std::int32_t logicalProcessors = 0;
    // The chosen drive could not be read (no medium, gone): diskFreeGb is no
    // measurement, and the disk is not judged on it.
    bool diskUnreadable = false;
};
