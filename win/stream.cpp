#include "win/stream.h"

#include <cstring>

#include "win/global_memory.h"

namespace win {

ComPtr<IStream> StreamOverCopy(std::span<const std::uint8_t> bytes) {
    // Movable, as a stream that grows must reallocate it.
    GlobalBlock block = GlobalBlock::Allocate(GMEM_MOVEABLE, bytes.size());
    if (!block) return {};
    if (!bytes.empty()) {
        GlobalLockGuard lock(block.Get());
        if (!lock.Data()) return {};
        std::memcpy(lock.Data(), bytes.data(), bytes.size());
    }
    ComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(block.Get(), TRUE, stream.Out())) || !stream) return {};
    block.Detach();  // the stream frees it now
    ULARGE_INTEGER exact;
    exact.QuadPart = bytes.size();
    if (FAILED(stream->SetSize(exact))) return {};
    return stream;
}

}  // namespace win
