#pragma once
#include <objidl.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "win/com.h"

// A COM stream over a block of global memory. The stream always owns its
// block (it frees it on its last release), so the block is freed exactly once
// however many holders the stream has: this object, or GDI+ decoding from it.
namespace skin {

class MemoryStream {
  public:
    MemoryStream() = default;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    MemoryStream(MemoryStream&&) = default;
    MemoryStream& operator=(MemoryStream&&) = default;
    ~MemoryStream() = default;

    // Drops this object's hold on the stream; the stream and its block go
    // when no one else holds the stream.
    void Free();
    // With fromBytes, a stream over a copy of exactly `bytes`; without, an
    // empty stream that grows as it is written. Null when memory is refused.
    IStream* Open(std::span<const std::uint8_t> bytes, bool fromBytes);
    IStream* GetStream() const { return stream_.Get(); }
    // The stream's byte count: n for a stream over n bytes, never the
    // block's rounded-up allocation.
    std::size_t GetSize() const;
    // A copy of the stream's GetSize() bytes.
    std::vector<std::uint8_t> GetBytes() const;

  private:
    win::ComPtr<IStream> stream_;
};

}  // namespace skin
