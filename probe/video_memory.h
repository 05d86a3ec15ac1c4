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
