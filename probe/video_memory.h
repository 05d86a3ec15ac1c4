#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The video card the detection reports, its name and its memory, from WMI and
// what the display drivers registered, on plain values.

// A registry value as read: its type code (REG_SZ, REG_BINARY, ...) and its
// bytes; no bytes when the value is absent.
struct RegistryValue {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> bytes;
};

// One adapter key of the display device class. Text values are read in
// UTF-16, so every name arrives as UTF-16LE bytes.
struct DisplayAdapterKey {
    RegistryValue driverDesc;
    RegistryValue adapterString;
    RegistryValue qwMemorySize;
    RegistryValue memorySize;
};

// Adapter keys are named by four decimal digits ("0000"); the class key also
// holds others ("Properties").
bool IsAdapterSubkeyName(std::string_view name);

// The larger of AdapterRAM's reading and the memory registered for the
// adapter that `description` names, in MB, capped at the largest 32-bit
// signed value. Without a registered size, `adapterRamMb` as it is.
std::int32_t ChooseVideoMemoryMb(std::int32_t adapterRamMb, std::u16string_view description,
                                 const std::vector<DisplayAdapterKey>& keys);

// Whether a controller's description is only its WMI device ID
// ("VideoController1"), which names no card.
bool IsControllerDeviceId(std::u16string_view description);

// The card's name for the video line: WMI's description, unless that is only
// the controller's device ID; then the name the first adapter key registered
// (DriverDesc, else AdapterString), where one has a name.
std::u16string ChooseVideoCardName(std::u16string_view description,
                                   const std::vector<DisplayAdapterKey>& keys);

// One video controller as WMI describes it: its name and AdapterRAM's
// reading in MB.
struct VideoController {
    std::u16string description;
    std::int32_t adapterRamMb = 0;
};

// A card as the video line names it.
struct VideoCard {
    std::u16string name;
    std::int32_t memoryMb = 0;
};

// Each controller's name and memory, in WMI's order, each from its own
// description, AdapterRAM and the adapter key that names it. No controller
// at all counts as one without a name or memory, as a failed query reads.
std::vector<VideoCard> DescribeVideoCards(const std::vector<VideoController>& controllers,
                                          const std::vector<DisplayAdapterKey>& keys);

// The index of the card a game will use: the one with the most video memory,
// the first of equals. `cards` must not be empty.
std::size_t ChooseGameCard(const std::vector<VideoCard>& cards);
