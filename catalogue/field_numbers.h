#pragma once

// The fields of a catalogue record, numbered from 1 as the record database
// reads them.
namespace CatalogueField {

constexpr int kName = 1;
constexpr int kType = 2;
constexpr int kCpuMhz = 3;
constexpr int kMemoryMb = 4;
constexpr int kVideoMemoryMb = 5;
constexpr int kDiskGb = 6;
constexpr int kFirstRequirement = kCpuMhz;
constexpr int kLastRequirement = kDiskGb;

}  // namespace CatalogueField
