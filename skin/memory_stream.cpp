/*
 * Keeps one reference to a COM stream over global memory. Open replaces any earlier stream with
 * one over a copy of the bytes or with an empty one. GetSize and GetBytes read the stream's length
 * and contents back through its backing block.
 */
#include "skin/memory_stream.h"

#include <algorithm>
#include <cstring>

#include "win/global_memory.h"
#include "win/stream.h"

namespace skin {

void MemoryStream::Free() {
    stream_.Reset();
}

IStream* MemoryStream::Open(std::span<const std::uint8_t> bytes, bool fromBytes) {
    // The old stream's hold is dropped before the new stream is made.
    Free();
    stream_ = win::StreamOverCopy(fromBytes ? bytes : std::span<const std::uint8_t>());
    return stream_.Get();
}

std::size_t MemoryStream::GetSize() const {
    if (!stream_) return 0;
    STATSTG status{};
    if (FAILED(stream_->Stat(&status, STATFLAG_NONAME))) return 0;
    return static_cast<std::size_t>(status.cbSize.QuadPart);
}

std::vector<std::uint8_t> MemoryStream::GetBytes() const {
    HGLOBAL block = nullptr;
    if (!stream_ || FAILED(GetHGlobalFromStream(stream_.Get(), &block)) || !block) return {};
    // The smaller of the stream's length and the block's size is used, so the copy never reads
    // past the block.
    const std::size_t size = std::min(GetSize(), static_cast<std::size_t>(GlobalSize(block)));
    if (size == 0) return {};
    win::GlobalLockGuard lock(block);
    if (!lock.Data()) return {};
    const auto* data = static_cast<const std::uint8_t*>(lock.Data());
    return std::vector<std::uint8_t>(data, data + size);
}

}  // namespace skin
