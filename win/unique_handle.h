#pragma once
#include <utility>

// The one shape of every owner in win/: it holds one handle, frees it exactly
// once, cannot be copied and can be moved. The verbs mean the same everywhere:
//   Get     the handle, still owned
//   Out     the address for a call that hands out a new handle; whatever was
//           held is freed first, so a failed call leaves the owner empty
//   Reset   frees what is held and takes over another handle (or none)
//   Detach  gives the handle up without freeing it
// A Traits type names the handle, its empty value, which values are real
// handles, and how one is freed.
namespace win {

template <typename Traits>
class UniqueHandle {
  public:
    using Handle = typename Traits::Handle;

    UniqueHandle() = default;
    explicit UniqueHandle(Handle owned) : handle_(owned) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Detach()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) Reset(other.Detach());
        return *this;
    }
    ~UniqueHandle() { Reset(); }

    Handle Get() const { return handle_; }
    explicit operator bool() const { return Traits::IsValid(handle_); }
    Handle* Out() {
        Reset();
        return &handle_;
    }
    // The same handle handed back is kept: freeing it would leave a dead one.
    void Reset(Handle owned = Traits::Empty()) {
        if (Traits::IsValid(handle_) && handle_ != owned) Traits::Free(handle_);
        handle_ = owned;
    }
    Handle Detach() { return std::exchange(handle_, Traits::Empty()); }

  private:
    Handle handle_ = Traits::Empty();
};

// Traits for the common case: a pointer-like handle whose empty value is null.
template <typename H, auto FreeFunction>
struct NullEmptyTraits {
    using Handle = H;
    static constexpr Handle Empty() { return nullptr; }
    static bool IsValid(Handle handle) { return handle != nullptr; }
    static void Free(Handle handle) { FreeFunction(handle); }
};

}  // namespace win
