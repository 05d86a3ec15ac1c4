#pragma once
// clang-format off
#include <windows.h>  // before objidl.h, which needs its types
#include <objidl.h>
// clang-format on

#include <cstdint>
#include <span>

#include "win/com.h"

namespace win {

// A stream over a copy of `bytes` in movable global memory, which the stream
// owns and frees. Its size is exactly the bytes' count, not the block's,
// which the system may round up. Null when memory or the stream is refused.
ComPtr<IStream> StreamOverCopy(std::span<const std::uint8_t> bytes);

}  // namespace win
