#pragma once
#include <windows.h>

#include "win/unique_handle.h"

namespace win {

// One open registry key, closed when it goes out of scope.
using RegistryKey = UniqueHandle<NullEmptyTraits<HKEY, RegCloseKey>>;
static_assert(sizeof(RegistryKey) == sizeof(HKEY), "an owner is the key handle and nothing more");

}  // namespace win
