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
// What the game recommends, in the same units and order as its minimum: each
// optional, a record may end before any of them.
constexpr int kRecommendedCpuMhz = 7;
constexpr int kRecommendedMemoryMb = 8;
constexpr int kRecommendedVideoMemoryMb = 9;
constexpr int kRecommendedDiskGb = 10;
constexpr int kFirstRecommended = kRecommendedCpuMhz;
constexpr int kLastRecommended = kRecommendedDiskGb;
// From a requirement's field to the field of its recommended value.
constexpr int kRecommendedAfterRequirement = kFirstRecommended - kFirstRequirement;
static_assert(kLastRecommended - kLastRequirement == kRecommendedAfterRequirement);

}  // namespace CatalogueField
