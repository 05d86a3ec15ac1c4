#pragma once
#include <windows.h>

namespace win {

// IAccessible's IID, defined here: mingw's IID_IAccessible from libuuid does
// not resolve under Wine, where the standard object then says E_NOINTERFACE.
inline constexpr GUID kIidAccessible = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

}  // namespace win
