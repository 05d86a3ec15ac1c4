#pragma once
#include <windows.h>

#include <cstddef>
#include <utility>

#include "win/unique_handle.h"

// Owners for global memory: a block freed once with GlobalFree, and a lock
// that is undone at the end of its scope.
namespace win {

class GlobalBlock : public UniqueHandle<NullEmptyTraits<HGLOBAL, GlobalFree>> {
  public:
    using UniqueHandle::UniqueHandle;
    // A new block of `size` bytes; empty when the system refuses.
    static GlobalBlock Allocate(UINT flags, std::size_t size) {
        return GlobalBlock(GlobalAlloc(flags, size));
    }
    std::size_t Size() const { return *this ? GlobalSize(Get()) : 0; }
};
static_assert(sizeof(GlobalBlock) == sizeof(HGLOBAL), "an owner is exactly its handle");

// GlobalLock for one scope; Data() is null when the lock failed.
class GlobalLockGuard {
  public:
    explicit GlobalLockGuard(HGLOBAL block)
        : block_(block), data_(block ? GlobalLock(block) : nullptr) {}
    GlobalLockGuard(const GlobalLockGuard&) = delete;
    GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
    GlobalLockGuard(GlobalLockGuard&& other) noexcept
        : block_(std::exchange(other.block_, nullptr)),
          data_(std::exchange(other.data_, nullptr)) {}
    GlobalLockGuard& operator=(GlobalLockGuard&&) = delete;
    ~GlobalLockGuard() {
        if (data_) GlobalUnlock(block_);
    }

    void* Data() const { return data_; }

  private:
    HGLOBAL block_ = nullptr;
    void* data_ = nullptr;
};

}  // namespace win
