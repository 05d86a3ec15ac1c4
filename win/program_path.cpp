/*
 * Gets the program's full path in a buffer that doubles until it fits, then keeps what precedes
 * the last slash of either kind.
 */
#include "win/program_path.h"

#include <windows.h>

namespace win {

std::wstring ProgramDirectory() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return std::wstring();
        // n equal to the size means the path was cut short: a 300-character path in 260 slots
        // retries with 520.
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        // Cut short: the buffer was too small.
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

}  // namespace win
