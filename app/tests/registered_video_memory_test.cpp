// The real registry and the real WMI: Wine rebuilds its display class key
// whenever its display driver starts, so the size is written here, while
// Wine is up, and taken away again before the test ends.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/check_session.h"
#include "app/detect_hardware.h"
#include "app/main_window_controls.h"
#include "app/tests/detection_fixture.h"
#include "probe/automation.h"
#include "probe/display_registry.h"
#include "probe/hardware_numbers.h"
#include "probe/wmi_query.h"
#include "runtime/window_runtime.h"
#include "win/registry.h"
#include "win/text.h"

namespace {

constexpr const char* kDisplayClass =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e968-e325-11ce-bfc1-08002be10318}";
constexpr const char* kQwMemorySize = "HardwareInformation.qwMemorySize";
// 8 shifted left by 30 is 8 × 1,073,741,824 = 8,589,934,592 bytes, which is 8192 MB, the figure
// the test expects both in the profile and at the end of the video line.
constexpr std::uint64_t kEightGb = 8ull << 30;
// The exact tail the video label must end with when the registered size is used; the second test
// also strips it off to recover the card's description.
const std::string kEightGbEnd = "   显存 8192 MB";

// Gives back an empty key, rather than failing, when the subkey cannot be opened with the asked
// access; every caller tests the key and skips it.
win::RegistryKey OpenAdapter(const std::string& subkey, REGSAM access) {
    win::RegistryKey key;
    const std::string path = std::string(kDisplayClass) + "\\" + subkey;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, access, key.Out()) != ERROR_SUCCESS) {
        return win::RegistryKey();
    }
    return key;
}

// Lists the class key's subkeys that IsAdapterSubkeyName accepts, in enumeration order; if the
// class key cannot be opened the list is empty.
std::vector<std::string> AdapterSubkeys() {
    std::vector<std::string> names;
    win::RegistryKey displayClass;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kDisplayClass, 0, KEY_READ, displayClass.Out()) !=
        ERROR_SUCCESS) {
        return names;
    }
    char name[256];
    // RegEnumKeyExA overwrites length with the name's size, so it is reset to the buffer size
    // before each call; the loop ends at the first result other than success.
    for (DWORD i = 0, length = sizeof name;
         RegEnumKeyExA(displayClass.Get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
         ++i, length = sizeof name) {
        if (IsAdapterSubkeyName(name)) names.emplace_back(name);
    }
    return names;
}

// Gives every adapter key an 8 GB qwMemorySize and puts back what each held
// before (nothing, on Wine) when it goes out of scope.
class EightGbRegistered {
  public:
    // A key that cannot be opened for writing is skipped, and a key joins written_ only when the
    // set succeeds, so Restore touches just the keys this object changed.
    explicit EightGbRegistered(const std::vector<std::string>& subkeys) {
        for (const std::string& subkey : subkeys) {
            win::RegistryKey key = OpenAdapter(subkey, KEY_READ | KEY_SET_VALUE);
            if (!key) continue;
            Before before{subkey, std::nullopt};
            std::uint64_t old = 0;
            DWORD size = sizeof old;
            // A value that was already there is kept in before.value so that Restore writes it
            // back; if there was none, Restore deletes the value instead.
            if (RegQueryValueExA(key.Get(), kQwMemorySize, nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(&old), &size) == ERROR_SUCCESS) {
                before.value = old;
            }
            if (RegSetValueExA(key.Get(), kQwMemorySize, 0, REG_QWORD,
                               reinterpret_cast<const BYTE*>(&kEightGb),
                               sizeof kEightGb) == ERROR_SUCCESS) {
                written_.push_back(before);
            }
        }
    }
    // Copying is deleted so that the keys are restored by one object only.
    EightGbRegistered(const EightGbRegistered&) = delete;
    EightGbRegistered& operator=(const EightGbRegistered&) = delete;
    ~EightGbRegistered() { Restore(); }

    std::size_t KeysWritten() const { return written_.size(); }
    // Can be called before the destructor, as the test does, to detect without the size; clearing
    // written_ makes the destructor's later call do nothing.
    void Restore() {
        for (const Before& before : written_) {
            win::RegistryKey key = OpenAdapter(before.subkey, KEY_SET_VALUE);
            if (!key) continue;
            if (before.value) {
                RegSetValueExA(key.Get(), kQwMemorySize, 0, REG_QWORD,
                               reinterpret_cast<const BYTE*>(&*before.value), sizeof *before.value);
            } else {
                RegDeleteValueA(key.Get(), kQwMemorySize);
            }
        }
        written_.clear();
    }

  private:
    struct Before {
        std::string subkey;
        std::optional<std::uint64_t> value;
    };
    std::vector<Before> written_;
};

// Names are read as UTF-16; printed in UTF-8.
std::string NameText(const RegistryValue& value) {
    std::wstring wide;
    // Bytes are read as little-endian 16-bit units, stopping at the first NUL or before a trailing
    // odd byte; bytes 41 00 42 00 00 00 give "AB".
    for (std::size_t i = 0; i + 1 < value.bytes.size(); i += 2) {
        const auto unit = static_cast<wchar_t>(value.bytes[i] | (value.bytes[i + 1] << 8));
        if (unit == L'\0') break;
        wide.push_back(unit);
    }
    return win::Utf16ToUtf8(wide);
}

TEST_F(DetectionTest, TheDisplayClassKeysAreReadWithTheirNames) {
    const std::vector<DisplayAdapterKey> keys = ReadDisplayAdapterKeys();
    const std::vector<std::string> subkeys = AdapterSubkeys();
    // Equal counts are required because keys[i] is printed under subkeys[i], which assumes both
    // lists come in the same order.
    ASSERT_EQ(keys.size(), subkeys.size());
    ASSERT_FALSE(keys.empty()) << "Wine registers its display adapter";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const DisplayAdapterKey& key = keys[i];
        std::printf(
            "adapter key %s: DriverDesc \"%s\" (type %lu), AdapterString \"%s\" (type %lu, "
            "%zu bytes), qwMemorySize %zu bytes, MemorySize %zu bytes\n",
            subkeys[i].c_str(), NameText(key.driverDesc).c_str(),
            static_cast<unsigned long>(key.driverDesc.type), NameText(key.adapterString).c_str(),
            static_cast<unsigned long>(key.adapterString.type), key.adapterString.bytes.size(),
            key.qwMemorySize.bytes.size(), key.memorySize.bytes.size());
        EXPECT_EQ(key.driverDesc.type, static_cast<DWORD>(REG_SZ));
        EXPECT_NE(NameText(key.driverDesc), "");
    }
}

TEST_F(DetectionTest, ADriverRegistered8GbCardShowsItsTrueSize) {
    const std::string adapterRamText =
        QueryWmiProperty("Select * From Win32_VideoController", "AdapterRAM");
    const std::int32_t adapterRamMb = VideoMemoryMbFromText(adapterRamText);
    // AdapterRAM has to be below 8192 MB so that a detected 8192 can only have come from the
    // registered qwMemorySize.
    ASSERT_LT(adapterRamMb, 8192) << "the registered size must be the larger one";
    std::string withSize, withoutSize;
    {
        // Inside this scope an ASSERT that returns early still runs the destructor, which puts the
        // registry back.
        EightGbRegistered registered(AdapterSubkeys());
        ASSERT_GT(registered.KeysWritten(), 0u);
        // DetectHardware fills both Session().profile and the video label, which are read straight
        // after it.
        DetectHardware(Session());
        withSize = WindowRuntime::GetControlText(VideoInfoLabel);
        EXPECT_EQ(Session().profile.videoMemoryMb, 8192);
        ASSERT_TRUE(withSize.ends_with(kEightGbEnd)) << withSize;

        registered.Restore();
        DetectHardware(Session());
        withoutSize = WindowRuntime::GetControlText(VideoInfoLabel);
    }
    // Once the value is restored, detection has to fall back to the size WMI gives.
    EXPECT_EQ(Session().profile.videoMemoryMb, adapterRamMb) << "AdapterRAM " << adapterRamText;
    // Cutting the known tail leaves the card's description, which is then used with VideoLine to
    // build the line expected without the registered size.
    const std::string description = withSize.substr(0, withSize.size() - kEightGbEnd.size());
    EXPECT_NE(description, "") << "WMI names the card";
    EXPECT_EQ(withoutSize, VideoLine(description, adapterRamMb));
    std::printf("AdapterRAM \"%s\"\nwith qwMemorySize:    \"%s\"\nwithout qwMemorySize: \"%s\"\n",
                adapterRamText.c_str(), withSize.c_str(), withoutSize.c_str());
}

}  // namespace
