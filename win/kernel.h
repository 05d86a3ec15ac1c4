#pragma once
#include <windows.h>

#include "win/unique_handle.h"

namespace win {

// Kernel calls report failure as null (CreateThread, OpenProcess) or as
// INVALID_HANDLE_VALUE (CreateFile); neither is closed.
struct KernelHandleTraits {
    using Handle = HANDLE;
    static constexpr Handle Empty() { return nullptr; }
    static bool IsValid(Handle handle) {
        return handle != nullptr && handle != INVALID_HANDLE_VALUE;
    }
    static void Free(Handle handle) { CloseHandle(handle); }
};

// A thread, process, event or file handle, closed with CloseHandle.
using KernelHandle = UniqueHandle<KernelHandleTraits>;
static_assert(sizeof(KernelHandle) == sizeof(HANDLE), "an owner is exactly its handle");

}  // namespace win
