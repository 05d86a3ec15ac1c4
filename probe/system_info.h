#pragma once
#include <cstdint>
#include <string>

// The two system queries of the run time's interface that only the detection
// asks: they keep the run time's names, and live beside the detection.
namespace WindowRuntime {

std::int32_t GetMemorySizeMb();
std::string GetSoundCardName();  // first wave-output device, empty if none

}  // namespace WindowRuntime
