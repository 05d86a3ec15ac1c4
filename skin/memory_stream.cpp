#include "skin/memory_stream.h"

#include <algorithm>
#include <cstring>

#include "win/global_memory.h"

namespace skin {

void MemoryStream::Free() {
    stream_.ReleaseNow();
}

IStream* MemoryStream::Open(std::span<const std::uint8_t> bytes, bool fromBytes) {
    Free();
    const std::size_t size = fromBytes ? bytes.size() : 0;
    // Movable, as a stream that grows must reallocate it.
    win::GlobalBlock block = win::GlobalBlock::Allocate(GMEM_MOVEABLE, size);
    if (!block) return nullptr;
    if (size > 0) {
        win::GlobalLockGuard lock(block.Get());
        if (!lock.Data()) return nullptr;
        std::memcpy(lock.Data(), bytes.data(), size);
    }
    win::ComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(block.Get(), TRUE, stream.Out())) || !stream) return nullptr;
    block.Release();  // the stream frees it now
    // The stream starts as large as the block, which the system may round up.
    ULARGE_INTEGER exact;
    exact.QuadPart = size;
    if (FAILED(stream->SetSize(exact))) return nullptr;
    stream_ = std::move(stream);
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
    const std::size_t size = std::min(GetSize(), static_cast<std::size_t>(GlobalSize(block)));
    if (size == 0) return {};
    win::GlobalLockGuard lock(block);
    if (!lock.Data()) return {};
    const auto* data = static_cast<const std::uint8_t*>(lock.Data());
    return std::vector<std::uint8_t>(data, data + size);
}

}  // namespace skin
