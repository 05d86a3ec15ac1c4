/*
 * Tests how video memory and card names are chosen by combining WMI controller readings with the
 * display adapter keys read from the registry. The helpers build registry values as the raw bytes
 * a read returns: little-endian sizes tagged with a registry type, and UTF-16LE text with or
 * without its terminating zero. ChooseVideoMemoryMb picks a key and compares its size with
 * AdapterRAM, and ChooseVideoCardName replaces a placeholder controller name. DescribeVideoCards
 * applies both choices per controller, and ChooseGameCard picks one card among the results.
 */
#include "probe/video_memory.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// These are the registry's type numbers for REG_SZ, REG_BINARY, REG_DWORD and REG_QWORD.
constexpr std::uint32_t kSz = 1, kBinary = 3, kDword = 4, kQword = 11;
constexpr std::uint64_t kGb = 1ull << 30;

// Writes the lowest byte first, as the registry stores DWORD and QWORD data. The byte count allows
// sizes of the wrong length to be built.
std::vector<std::uint8_t> LittleEndian(std::uint64_t number, int byteCount) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < byteCount; ++i)
        bytes.push_back(static_cast<std::uint8_t>(number >> (8 * i)));
    return bytes;
}
RegistryValue Size64(std::uint64_t bytes, std::uint32_t type = kQword) {
    return {type, LittleEndian(bytes, 8)};
}
RegistryValue Size32(std::uint32_t bytes, std::uint32_t type = kDword) {
    return {type, LittleEndian(bytes, 4)};
}
// Each UTF-16 unit becomes two bytes, low byte first. withZero appends the two-byte terminator, so
// tests can check text read both with and without it.
RegistryValue Utf16(std::u16string_view text, std::uint32_t type, bool withZero) {
    RegistryValue value{type, {}};
    for (char16_t unit : text) {
        value.bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        value.bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    if (withZero) value.bytes.insert(value.bytes.end(), {0, 0});
    return value;
}
// Fields in order are DriverDesc, AdapterString, qwMemorySize and MemorySize. Size values left
// empty register nothing.
DisplayAdapterKey Named(std::u16string_view driverDesc, RegistryValue qwMemorySize = {},
                        RegistryValue memorySize = {}) {
    return {Utf16(driverDesc, kSz, true), {}, std::move(qwMemorySize), std::move(memorySize)};
}
DisplayAdapterKey WithAdapterString(RegistryValue adapterString, RegistryValue qwMemorySize) {
    return {
        Utf16(u"Some Driver", kSz, true), std::move(adapterString), std::move(qwMemorySize), {}};
}

// A key is picked by an exact, case-sensitive match of the description against DriverDesc or
// AdapterString, and two matching keys give the larger size. A single key counts whatever its
// name; with several keys and no match, the largest registered size wins. A matched key that
// registered nothing leaves AdapterRAM, even if another card registered more. Values of the wrong
// length or type are ignored, a nonzero qwMemorySize beats MemorySize, and an empty description
// matches no key.
TEST(ChooseVideoMemoryMb, TakesTheLargerOfAdapterRamAndTheRegisteredSize) {
    struct Case {
        const char* what;
        std::int32_t adapterRamMb;
        std::u16string description;
        std::vector<DisplayAdapterKey> keys;
        std::int32_t expectedMb;
    } cases[] = {
        {"no keys: AdapterRAM as it is", 4095, u"Card", {}, 4095},
        {"no keys keep even a negative reading", -1, u"Card", {}, -1},
        {"one key with 8 GB in qwMemorySize",
         4095,
         u"Card",
         {Named(u"Card", Size64(8 * kGb))},
         8192},
        {"a single key counts under another name",
         256,
         u"WMI's name",
         {Named(u"Wine Adapter", Size64(8 * kGb))},
         8192},
        {"two keys: the one named by DriverDesc",
         4095,
         u"显卡甲",
         {Named(u"显卡乙", Size64(12 * kGb)), Named(u"显卡甲", Size64(8 * kGb))},
         8192},
        {"two keys: the one named by AdapterString in bytes with a zero",
         4095,
         u"Card B",
         {WithAdapterString(Utf16(u"Card A", kBinary, true), Size64(12 * kGb)),
          WithAdapterString(Utf16(u"Card B", kBinary, true), Size64(6 * kGb))},
         6144},
        {"AdapterString without its zero",
         4095,
         u"Card B",
         {WithAdapterString(Utf16(u"Card A", kBinary, false), Size64(12 * kGb)),
          WithAdapterString(Utf16(u"Card B", kBinary, false), Size64(6 * kGb))},
         6144},
        {"AdapterString of odd length names nothing: the largest",
         4095,
         u"Card B",
         {WithAdapterString({kBinary, {'C', 0, 'a', 0, 'r', 0, 'd', 0, ' ', 0, 'B', 0, 0}},
                            Size64(6 * kGb)),
          Named(u"Other", Size64(10 * kGb))},
         10240},
        {"the named key registered nothing: AdapterRAM, not the other card",
         4095,
         u"Old",
         {Named(u"Old"), Named(u"New", Size64(8 * kGb))},
         4095},
        {"two cards of one name: the larger",
         0,
         u"Twin",
         {Named(u"Twin", Size64(4 * kGb)), Named(u"Twin", Size64(6 * kGb)),
          Named(u"Other", Size64(16 * kGb))},
         6144},
        {"several keys, none named: the largest",
         512,
         u"Unknown",
         {Named(u"A", Size64(2 * kGb)), Named(u"B", {}, Size32(3 * kGb)), Named(u"C")},
         3072},
        {"names match exactly, not by prefix or case",
         100,
         u"card",
         {Named(u"Card", Size64(2 * kGb)), Named(u"card 2", Size64(3 * kGb)),
          Named(u"card", Size64(1 * kGb))},
         1024},
        {"an empty description matches no empty name",
         100,
         u"",
         {Named(u"", Size64(2 * kGb)), Named(u"X", Size64(3 * kGb))},
         3072},
        {"REG_BINARY MemorySize only",
         128,
         u"Card",
         {Named(u"Card", {}, Size32(512u << 20, kBinary))},
         512},
        {"REG_DWORD MemorySize only", 128, u"Card", {Named(u"Card", {}, Size32(3 * kGb))}, 3072},
        {"qwMemorySize as REG_BINARY",
         128,
         u"Card",
         {Named(u"Card", Size64(24 * kGb, kBinary))},
         24576},
        {"qwMemorySize wins over MemorySize",
         0,
         u"Card",
         {Named(u"Card", Size64(8 * kGb), Size32(4095u << 20))},
         8192},
        {"a zero qwMemorySize falls back to MemorySize",
         0,
         u"Card",
         {Named(u"Card", Size64(0), Size32(2 * kGb))},
         2048},
        {"registered smaller than AdapterRAM's",
         4095,
         u"Card",
         {Named(u"Card", Size64(1 * kGb))},
         4095},
        {"registered size is truncated to whole MB",
         0,
         u"Card",
         {Named(u"Card", {}, Size32((3u << 20) - 1))},
         2},
        {"under 1 MB registered", 7, u"Card", {Named(u"Card", {}, Size32(1000))}, 7},
        {"zero registered everywhere", 256, u"Card", {Named(u"Card", Size64(0), Size32(0))}, 256},
        {"beyond 2^31-1 MB is capped",
         4095,
         u"Card",
         {Named(u"Card", Size64(0xFFFFFFFFFFFFFFFFull))},
         2147483647},
        {"exactly 2^31-1 MB",
         0,
         u"Card",
         {Named(u"Card", Size64(2147483647ull << 20))},
         2147483647},
        {"a negative AdapterRAM reading yields to the registered size",
         -1,
         u"Card",
         {Named(u"Card", Size64(8 * kGb))},
         8192},
        {"sizes of the wrong length or type are not sizes",
         300,
         u"Card",
         {Named(u"Card", {kQword, {0, 0, 0, 0, 2, 0}}, Utf16(u"4096", kSz, true))},
         300},
    };
    // The result is the larger of AdapterRAM and the chosen size in whole MB, capped at
    // 2147483647. For example, 8 × 2^30 bytes is 8192 MB and beats 4095, (3 × 2^20) − 1 bytes
    // truncates to 2 MB, and 1000 bytes is 0 MB, so AdapterRAM's 7 stays. A -1 reading loses to
    // any registered size, but with no keys it is returned as it is.
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseVideoMemoryMb(c.adapterRamMb, c.description, c.keys), c.expectedMb)
            << c.what;
    }
}

// The registered name replaces the description only when the description is exactly
// VideoController followed by a number. The name comes from the first key with a non-empty
// DriverDesc, or else from its AdapterString. Near misses in case, prefix or suffix are returned
// unchanged, and so is the placeholder when no key has a name.
TEST(ChooseVideoCardName, TheDriversNameStandsInOnlyForTheControllersDeviceId) {
    struct Case {
        const char* what;
        std::u16string description;
        std::vector<DisplayAdapterKey> keys;
        std::u16string expected;
    } cases[] = {
        {"WMI names the card", u"显卡甲", {Named(u"Wine Adapter")}, u"显卡甲"},
        {"Wine's placeholder: the driver's name",
         u"VideoController1",
         {Named(u"Wine Adapter")},
         u"Wine Adapter"},
        {"any controller number", u"VideoController12", {Named(u"显卡乙")}, u"显卡乙"},
        {"the first key with a name",
         u"VideoController1",
         {{Utf16(u"", kSz, true), {}, {}, {}}, Named(u"Second"), Named(u"Third")},
         u"Second"},
        {"AdapterString where DriverDesc is missing",
         u"VideoController1",
         {WithAdapterString(Utf16(u"Card B", kBinary, false), {})},
         u"Some Driver"},
        {"AdapterString alone",
         u"VideoController1",
         {{{}, Utf16(u"Card B", kBinary, true), {}, {}}},
         u"Card B"},
        {"no key names a card: the placeholder stays",
         u"VideoController1",
         {},
         u"VideoController1"},
        {"a name that only begins like it", u"VideoController", {Named(u"X")}, u"VideoController"},
        {"a name that goes on after it",
         u"VideoController1 Pro",
         {Named(u"X")},
         u"VideoController1 Pro"},
        {"letter case is the card's", u"videocontroller1", {Named(u"X")}, u"videocontroller1"},
        {"an empty description stays empty", u"", {Named(u"X")}, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseVideoCardName(c.description, c.keys), c.expected) << c.what;
    }
}

// An integrated card whose shared memory AdapterRAM reads large, and a
// discrete one whose AdapterRAM stops short of 4 GB while its driver
// registered 8 GB.
const VideoController kIntegrated{u"集成显卡", 2048};
const VideoController kDiscrete{u"独立显卡", 4095};

// Each controller is matched to its own key by name, whatever the order of controllers or keys:
// the integrated key registers nothing and keeps 2048, while the discrete key's 8 GB gives 8192.
// With two controllers, a single unnamed key belongs to neither, though a lone controller still
// takes it. An empty controller list yields one card with an empty name and 0 MB.
TEST(DescribeVideoCards, PairsEachControllersNameWithItsOwnMemory) {
    const std::vector<DisplayAdapterKey> bothKeys = {Named(u"集成显卡"),
                                                     Named(u"独立显卡", Size64(8 * kGb))};
    struct Case {
        const char* what;
        std::vector<VideoController> controllers;
        std::vector<DisplayAdapterKey> keys;
        std::vector<std::pair<std::u16string, std::int32_t>> expected;
    } cases[] = {
        {"integrated first",
         {kIntegrated, kDiscrete},
         bothKeys,
         {{u"集成显卡", 2048}, {u"独立显卡", 8192}}},
        {"discrete first",
         {kDiscrete, kIntegrated},
         bothKeys,
         {{u"独立显卡", 8192}, {u"集成显卡", 2048}}},
        {"keys in the other order",
         {kIntegrated, kDiscrete},
         {bothKeys[1], bothKeys[0]},
         {{u"集成显卡", 2048}, {u"独立显卡", 8192}}},
        {"beside another card, an unnamed key's size is nobody's",
         {kIntegrated, kDiscrete},
         {Named(u"Wine Adapter", Size64(16 * kGb))},
         {{u"集成显卡", 2048}, {u"独立显卡", 4095}}},
        {"a lone card still takes a single unnamed key's size",
         {kIntegrated},
         {Named(u"Wine Adapter", Size64(16 * kGb))},
         {{u"集成显卡", 16384}}},
        {"a lone placeholder takes the driver's name and size",
         {{u"VideoController1", 512}},
         {Named(u"Wine Adapter", Size64(1 * kGb))},
         {{u"Wine Adapter", 1024}}},
        {"no controller reads as one without name or memory", {}, {}, {{u"", 0}}},
    };
    // Only name and memory are compared, in output order, so the cards must come out in the order
    // of their controllers.
    for (const Case& c : cases) {
        const std::vector<VideoCard> cards = DescribeVideoCards(c.controllers, c.keys);
        std::vector<std::pair<std::u16string, std::int32_t>> got;
        for (const VideoCard& card : cards) got.emplace_back(card.name, card.memoryMb);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

// Only strictly more memory replaces the current choice, so among equals the earliest index stays,
// and a -1 reading loses to 0.
TEST(ChooseGameCard, TheCardWithTheMostMemoryTheFirstOfEquals) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> memoryMb;
        std::size_t expected;
    } cases[] = {
        {"one card", {256}, 0},
        {"the larger second", {2048, 8192}, 1},
        {"the larger first", {8192, 2048}, 0},
        {"equals: the first", {4096, 4096}, 0},
        {"three cards", {128, 6144, 4096}, 1},
        {"a negative reading loses", {-1, 0}, 1},
    };
    for (const Case& c : cases) {
        std::vector<VideoCard> cards;
        for (std::int32_t mb : c.memoryMb) cards.push_back({u"card", mb});
        EXPECT_EQ(ChooseGameCard(cards), c.expected) << c.what;
    }
}

// Only names of exactly four decimal digits pass, so other subkeys of the display class key, such
// as Properties, are skipped.
TEST(IsAdapterSubkeyName, OnlyFourDigits) {
    EXPECT_TRUE(IsAdapterSubkeyName("0000"));
    EXPECT_TRUE(IsAdapterSubkeyName("0123"));
    EXPECT_FALSE(IsAdapterSubkeyName("Properties"));
    EXPECT_FALSE(IsAdapterSubkeyName("000"));
    EXPECT_FALSE(IsAdapterSubkeyName("00000"));
    EXPECT_FALSE(IsAdapterSubkeyName("00a0"));
    EXPECT_FALSE(IsAdapterSubkeyName(""));
}

}  // namespace
