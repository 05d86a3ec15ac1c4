#pragma once
#include <windows.h>

#include <utility>

namespace win {

// One open registry key, closed when it goes out of scope.
class RegistryKey {
  public:
    RegistryKey() = default;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    RegistryKey(RegistryKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
    RegistryKey& operator=(RegistryKey&& other) noexcept {
        if (this != &other) {
            Close();
            key_ = std::exchange(other.key_, nullptr);
        }
        return *this;
    }
    ~RegistryKey() { Close(); }

    HKEY Get() const { return key_; }
    explicit operator bool() const { return key_ != nullptr; }
    // For calls that open a key; whatever was held is closed first.
    HKEY* Out() {
        Close();
        return &key_;
    }

  private:
    void Close() {
        if (key_) RegCloseKey(std::exchange(key_, nullptr));
    }
    HKEY key_ = nullptr;
};
static_assert(sizeof(RegistryKey) == sizeof(HKEY), "an owner is the key handle and nothing more");

}  // namespace win
