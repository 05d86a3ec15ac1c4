#pragma once
#include <windows.h>

#include <cstddef>
#include <utility>

// Owners for global memory: a block freed once with GlobalFree, and a lock
// that is undone at the end of its scope.
namespace win {

class GlobalBlock {
  public:
    GlobalBlock() = default;
    explicit GlobalBlock(HGLOBAL owned) : block_(owned) {}
    // A new block of `size` bytes; empty when the system refuses.
    static GlobalBlock Allocate(UINT flags, std::size_t size) {
        return GlobalBlock(GlobalAlloc(flags, size));
    }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
    GlobalBlock(GlobalBlock&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    GlobalBlock& operator=(GlobalBlock&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.block_, nullptr));
        return *this;
    }
    ~GlobalBlock() { Reset(); }

    HGLOBAL Get() const { return block_; }
    explicit operator bool() const { return block_ != nullptr; }
    std::size_t Size() const { return block_ ? GlobalSize(block_) : 0; }
    void Reset(HGLOBAL owned = nullptr) {
        if (block_ && block_ != owned) GlobalFree(block_);
        block_ = owned;
    }
    // Hands the block to a new owner, e.g. a stream that frees it itself.
    HGLOBAL Release() { return std::exchange(block_, nullptr); }

  private:
    HGLOBAL block_ = nullptr;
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
