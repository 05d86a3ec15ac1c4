/*
 * Table tests for the helpers that turn raw hardware readings into the figures and text lines the
 * probe shows. These cover video memory from WMI's byte-count text, processor capacity, free disk
 * space in rounded GB, and the formatted information lines. Each case pairs an input with the
 * exact expected result, including wrap-around, truncation and unreadable text.
 */
#include "probe/hardware_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The text is taken as 32 bits and divided by 1048576, truncating. So 4293918720 / 1048576 = 4095,
// 4294967296 wraps to 0, and text that does not parse gives 0.
TEST(VideoMemoryMbFromText, ReadsTheByteCountAsUnsigned32BitInWholeMb) {
    struct Case {
        const char* text;
        std::int32_t expectedMb;
    } cases[] = {
        {"268435456", 256},   {"4293918720", 4095},  // a 4 GB card; read as signed it would be -1
        {"4294967295", 4095}, {"4294967296", 0},     // wraps modulo 2^32
        {"-1048576", 4095},                          // the same 32 bits as 4293918720
        {"1048575", 0},                              // truncated
        {"1048576", 1},       {"2147483648", 2048}, {"", 0}, {"n/a", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VideoMemoryMbFromText(c.text), c.expectedMb) << c.text;
}

// The product keeps only its low 32 bits: 2147483647 × 2 = 4294967294 reads as -2, and 65536 ×
// 65536 = 2^32 becomes 0.
TEST(ProcessorCapacityMhz, MultipliesClockByLogicalProcessors) {
    struct Case {
        std::int32_t clock, processors, expected;
    } cases[] = {
        {2400, 4, 9600},     {2096, 2, 4192},
        {2400, 0, 0},  // an unreadable processor count fails every requirement
        {0, 8, 0},           {-5, 3, -15},
        {2147483647, 2, -2},  // low 32 bits of the exact product
        {65536, 65536, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProcessorCapacityMhz(c.clock, c.processors), c.expected)
            << c.clock << " x " << c.processors;
    }
}

// Bytes are divided by 2^30 and rounded half away from zero. For example, 536870912 bytes is
// exactly 0.5 GB and becomes 1, and 40000000000 bytes is about 37.25 GB and becomes 37.
TEST(FreeBytesToRoundedGb, RoundsHalfAwayFromZero) {
    struct Case {
        std::uint64_t bytes;
        double expectedGb;
    } cases[] = {
        {0, 0},          {536870911, 0},  // just under half a GB
        {536870912, 1},                   // exactly half
        {1073741823, 1},                  // one byte short of 1 GB
        {1610612736, 2},                  // 1.5 GB
        {1610612735, 1}, {40000000000ull, 37}, {1099511627776ull, 1024},
    };
    for (const Case& c : cases) EXPECT_EQ(FreeBytesToRoundedGb(c.bytes), c.expectedGb) << c.bytes;
}

// 2.4999999999995 rounds to 3, so values a tiny margin below a half are treated as halves, while
// 2.49 still rounds down.
TEST(RoundHalfAwayFromZero, KeepsTheSignAndNudgesHalvesUp) {
    struct Case {
        double value, expected;
    } cases[] = {
        {2.5, 3}, {-2.5, -3}, {2.4999999999995, 3}, {2.49, 2}, {-0.4, 0}, {0.0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundHalfAwayFromZero(c.value), c.expected) << c.value;
}

// Even with an empty card name, the video line keeps its separator. Disk sizes print as plain
// whole numbers, with no decimal point or exponent, up to 1048576.
TEST(InformationLines, JoinTheirPartsInTheSystemCodePage) {
    EXPECT_EQ(MemoryLine(4096), "4096 MB");
    EXPECT_EQ(VideoLine("Standard VGA", 256), "Standard VGA   显存 256 MB");
    EXPECT_EQ(VideoLine("", 0), "   显存 0 MB");
    struct Case {
        double gb;
        const char* expected;
    } cases[] = {
        {0, "D盘剩余: 0 GB"},     {37, "D盘剩余: 37 GB"},     {70, "D盘剩余: 70 GB"},
        {100, "D盘剩余: 100 GB"}, {1000, "D盘剩余: 1000 GB"}, {1048576, "D盘剩余: 1048576 GB"},
    };
    for (const Case& c : cases) EXPECT_EQ(DiskLine("D", c.gb), c.expected) << c.gb;
}

// An empty device name is replaced by the fixed no-sound-card text; other names, ASCII or not,
// pass through unchanged.
TEST(InformationLines, TheSoundLineNamesTheDeviceOrSaysThereIsNone) {
    EXPECT_EQ(SoundLine("Realtek HD Audio"), "Realtek HD Audio");
    EXPECT_EQ(SoundLine("声卡甲"), "声卡甲");
    EXPECT_EQ(SoundLine(""), "未检测到声卡");
}

}  // namespace
