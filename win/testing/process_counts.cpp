#include "win/testing/process_counts.h"

#include <windows.h>

#include <cstdint>

namespace win::testing {
namespace {

// The GDI handle table: one cell per handle, the type byte 0 in a free cell.
// 64-bit Windows and Wine of either bitness lay the cells out alike (24 bytes,
// owner at 8, type at 14); 32-bit Windows uses 16-byte cells.
struct TableLayout {
    std::size_t cellSize, ownerOffset, typeOffset;
};
constexpr TableLayout kWideCells{24, 8, 14};
[[maybe_unused]] constexpr TableLayout kNarrowCells{16, 4, 10};
constexpr std::size_t kMaxHandles = 0x10000;

struct HandleTable {
    const unsigned char* cells = nullptr;
    TableLayout layout = kWideCells;
};

#ifdef _WIN64
constexpr std::size_t kTableOffsetInPeb = 0xF8;
#else
constexpr std::size_t kTableOffsetInPeb32 = 0x94;
constexpr std::size_t kTableOffsetInPeb64 = 0xF8;
// A 32-bit thread's environment block records where its 64-bit twin lies.
constexpr std::size_t kWowTebOffsetInTeb32 = 0xFDC;
constexpr std::size_t kPebOffsetInTeb64 = 0x60;

// The 32-bit thread environment block's pointer to itself. NtCurrentTeb()
// reads the same, but GCC 12 takes its inline fs-relative read for an access
// to address 0x18 and warns.
const unsigned char* ThreadEnvironmentBlock() {
    const unsigned char* teb;
    asm("movl %%fs:0x18, %0" : "=r"(teb));
    return teb;
}

// A 64-bit pointer as this process can use it: those of the 64-bit blocks of
// a 32-bit process lie below 4 GB.
const unsigned char* Narrowed(std::uint64_t address) {
    if (address > UINT32_MAX) return nullptr;
    return reinterpret_cast<const unsigned char*>(static_cast<std::uintptr_t>(address));
}
#endif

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

const unsigned char* ProcessEnvironmentBlock() {
    auto query = reinterpret_cast<QueryInformationProcess>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    BasicInformation basic{};
    if (!query || query(GetCurrentProcess(), 0, &basic, sizeof basic, nullptr) != 0) return nullptr;
    return basic.pebBaseAddress;
}

template <typename T>
T ReadAt(const unsigned char* address) {
    T value{};
    CopyMemory(&value, address, sizeof value);
    return value;
}

// Where the table lies. A 32-bit process on a 64-bit system (WoW64, also in
// Wine's 64-bit prefixes) has it only in the 64-bit process environment
// block: its 32-bit block holds no table there.
HandleTable FindHandleTable() {
    const unsigned char* peb = ProcessEnvironmentBlock();
    if (!peb) return {};
#ifdef _WIN64
    return {ReadAt<const unsigned char*>(peb + kTableOffsetInPeb), kWideCells};
#else
    BOOL wow64 = FALSE;
    if (IsWow64Process(GetCurrentProcess(), &wow64) && wow64) {
        const unsigned char* teb = ThreadEnvironmentBlock();
        const LONG toTeb64 = ReadAt<LONG>(teb + kWowTebOffsetInTeb32);
        if (toTeb64 == 0) return {};
        const unsigned char* peb64 =
            Narrowed(ReadAt<std::uint64_t>(teb + toTeb64 + kPebOffsetInTeb64));
        if (!peb64) return {};
        return {Narrowed(ReadAt<std::uint64_t>(peb64 + kTableOffsetInPeb64)), kWideCells};
    }
    const bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
    return {ReadAt<const unsigned char*>(peb + kTableOffsetInPeb32),
            wine ? kWideCells : kNarrowCells};
#endif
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
    const HandleTable table = FindHandleTable();
    if (!table.cells) return 0;
    const std::size_t cellSize = table.layout.cellSize;
    const auto pid = static_cast<std::uint16_t>(GetCurrentProcessId());
    std::size_t live = 0;
    const unsigned char* pageChecked = nullptr;
    for (std::size_t i = 0; i < kMaxHandles; ++i) {
        const unsigned char* cell = table.cells + i * cellSize;
        const unsigned char* page = reinterpret_cast<const unsigned char*>(
            reinterpret_cast<std::uintptr_t>(cell + cellSize - 1) & ~std::uintptr_t{0xFFF});
        if (page != pageChecked) {
            if (!Readable(cell) || !Readable(cell + cellSize - 1)) break;
            pageChecked = page;
        }
        const auto owner = ReadAt<std::uint16_t>(cell + table.layout.ownerOffset);
        if (cell[table.layout.typeOffset] != 0 && (owner == 0 || owner == pid)) ++live;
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
