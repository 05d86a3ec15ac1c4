#include "win/testing/process_counts.h"

#include <windows.h>

#include <cstdint>

namespace win::testing {
namespace {

// The layout of the GDI handle table: one cell per handle, the type in the
// low byte of a 16-bit field, 0 in a free cell.
#ifdef _WIN64
constexpr std::size_t kTableOffsetInPeb = 0xF8;
constexpr std::size_t kCellSize = 24;
constexpr std::size_t kTypeOffset = 14;
#else
constexpr std::size_t kTableOffsetInPeb = 0x94;
constexpr std::size_t kCellSize = 16;
constexpr std::size_t kTypeOffset = 10;
#endif
constexpr std::size_t kProcessIdOffset = sizeof(void*);
constexpr std::size_t kMaxHandles = 0x10000;

// ProcessBasicInformation of NtQueryInformationProcess, declared here since
// the toolchain's headers keep it internal.
struct BasicInformation {
    LONG exitStatus;
    const unsigned char* pebBaseAddress;
    ULONG_PTR affinityMask;
    LONG basePriority;
    ULONG_PTR uniqueProcessId;
    ULONG_PTR inheritedFromUniqueProcessId;
};
using QueryInformationProcess = LONG(WINAPI*)(HANDLE, ULONG, PVOID, ULONG, PULONG);

const unsigned char* HandleTable() {
    auto query = reinterpret_cast<QueryInformationProcess>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    BasicInformation basic{};
    if (!query || query(GetCurrentProcess(), 0, &basic, sizeof basic, nullptr) != 0 ||
        !basic.pebBaseAddress)
        return nullptr;
    return *reinterpret_cast<const unsigned char* const*>(basic.pebBaseAddress + kTableOffsetInPeb);
}

// Whether the cell's memory can be read: the table may be shorter than the
// largest possible one.
bool Readable(const void* address) {
    MEMORY_BASIC_INFORMATION info{};
    return VirtualQuery(address, &info, sizeof info) == sizeof info && info.State == MEM_COMMIT &&
           !(info.Protect & (PAGE_NOACCESS | PAGE_GUARD));
}

BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<std::size_t*>(count);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND hwnd, LPARAM count) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != GetCurrentProcessId()) return TRUE;
    // The input method's hidden windows come and go with the system's mood,
    // not with anything the program does.
    char className[32] = {};
    GetClassNameA(hwnd, className, sizeof className);
    if (lstrcmpiA(className, "IME") == 0 || lstrcmpiA(className, "MSCTFIME UI") == 0) return TRUE;
    ++*reinterpret_cast<std::size_t*>(count);
    EnumChildWindows(hwnd, CountChild, count);  // descendants at every depth
    return TRUE;
}

}  // namespace

std::size_t LiveGdiObjects() {
    const unsigned char* table = HandleTable();
    if (!table) return 0;
    const auto pid = static_cast<std::uint16_t>(GetCurrentProcessId());
    std::size_t live = 0;
    const unsigned char* pageChecked = nullptr;
    for (std::size_t i = 0; i < kMaxHandles; ++i) {
        const unsigned char* cell = table + i * kCellSize;
        const unsigned char* page = reinterpret_cast<const unsigned char*>(
            reinterpret_cast<std::uintptr_t>(cell + kCellSize - 1) & ~std::uintptr_t{0xFFF});
        if (page != pageChecked) {
            if (!Readable(cell) || !Readable(cell + kCellSize - 1)) break;
            pageChecked = page;
        }
        std::uint16_t owner = 0;
        CopyMemory(&owner, cell + kProcessIdOffset, sizeof owner);
        if (cell[kTypeOffset] != 0 && (owner == 0 || owner == pid)) ++live;
    }
    return live;
}

std::size_t LiveWindows() {
    std::size_t count = 0;
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&count));
    return count;
}

std::size_t CommittedPrivateBytes() {
    std::size_t total = 0;
    MEMORY_BASIC_INFORMATION info{};
    for (const char* address = nullptr; VirtualQuery(address, &info, sizeof info) == sizeof info;) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) total += info.RegionSize;
        const char* next = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
        if (next <= address) break;
        address = next;
    }
    return total;
}

}  // namespace win::testing
