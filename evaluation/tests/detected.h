#pragma once
#include "evaluation/requirements.h"

// A detected profile from the four figures a requirement check compares,
// in the order of the requirements: processor, memory, video memory, disk.
inline HardwareProfile Detected(int cpu, int memory, int video, int disk) {
    HardwareProfile p;
    p.cpuMhz = cpu;
    p.memoryMb = memory;
    p.videoMemoryMb = video;
    p.diskFreeGb = disk;
    return p;
}
