#pragma once
#include <cstdint>
#include <string>

// The two system queries that only the detection asks.
namespace Probe {

std::int32_t GetMemorySizeMb();
std::string GetSoundCardName();  // first wave-output device, empty if none

}  // namespace Probe
