#pragma once
#include <oaidl.h>
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "probe/video_memory.h"
#include "win/com.h"

// The probe's calls into the platform, each replaceable by tests through
// probe/testing.h.

// A new "WbemScripting.SWbemLocator", or empty.
win::ComPtr<IDispatch> CreateWmiLocator();
// Lets the windows paint and their timers run while a query works.
void ProcessEventsDuringQuery();
// Free bytes available to the caller on the volume of `path`; none when the
// volume cannot be measured (no medium, a drive that has gone).
std::optional<std::uint64_t> GetFreeBytesForCaller(const std::string& path);
// What the display drivers registered about each adapter.
std::vector<DisplayAdapterKey> GetDisplayAdapterKeys();
