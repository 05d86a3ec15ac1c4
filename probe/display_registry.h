#pragma once
#include <vector>

#include "probe/video_memory.h"

// What each adapter key of the display device class holds about its adapter,
// read from the 64-bit view of the registry; empty when the class key cannot
// be opened.
std::vector<DisplayAdapterKey> ReadDisplayAdapterKeys();
