#include "probe/display_registry.h"

#include <windows.h>

#include "win/registry.h"

namespace {

constexpr const char* kDisplayClassKey =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e968-e325-11ce-bfc1-08002be10318}";
// Key names are at most 255 characters.
constexpr DWORD kLongestKeyName = 256;

static_assert(REG_SZ == 1 && REG_BINARY == 3 && REG_DWORD == 4 && REG_QWORD == 11,
              "the type codes that the choice of video memory reads");

// The drivers write the native view; the 32-bit program asks for it instead
// of relying on this key being shared between the 32- and 64-bit views.
win::RegistryKey OpenForReading(HKEY parent, const char* path) {
    win::RegistryKey key;
    if (RegOpenKeyExA(parent, path, 0, KEY_READ | KEY_WOW64_64KEY, key.Out()) != ERROR_SUCCESS) {
        return win::RegistryKey();
    }
    return key;
}

// Text values are asked for in UTF-16 so that names keep every character,
// whatever the code page; binary values come back as they are stored.
RegistryValue ReadValue(HKEY key, const wchar_t* name) {
    RegistryValue value;
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return value;
    value.bytes.resize(size);
    // The value may change between the two calls; what was read is what counts.
    if (RegQueryValueExW(key, name, nullptr, &type, value.bytes.data(), &size) != ERROR_SUCCESS) {
        return RegistryValue();
    }
    value.bytes.resize(size);
    value.type = type;
    return value;
}

}  // namespace

std::vector<DisplayAdapterKey> ReadDisplayAdapterKeys() {
    std::vector<DisplayAdapterKey> adapters;
    const win::RegistryKey displayClass = OpenForReading(HKEY_LOCAL_MACHINE, kDisplayClassKey);
    if (!displayClass) return adapters;
    char name[kLongestKeyName];
    DWORD nameLength = kLongestKeyName;
    for (DWORD index = 0; RegEnumKeyExA(displayClass.Get(), index, name, &nameLength, nullptr,
                                        nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++index, nameLength = kLongestKeyName) {
        if (!IsAdapterSubkeyName({name, nameLength})) continue;
        const win::RegistryKey adapter = OpenForReading(displayClass.Get(), name);
        if (!adapter) continue;
        adapters.push_back({ReadValue(adapter.Get(), L"DriverDesc"),
                            ReadValue(adapter.Get(), L"HardwareInformation.AdapterString"),
                            ReadValue(adapter.Get(), L"HardwareInformation.qwMemorySize"),
                            ReadValue(adapter.Get(), L"HardwareInformation.MemorySize")});
    }
    return adapters;
}
