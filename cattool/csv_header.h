#pragma once
#include <cstddef>
#include <iterator>
#include <string>

#include "cattool/csv_syntax.h"

// The CSV's header line: the six columns of a game's minimum, or those and
// the four it recommends.
namespace CatalogueCsv {

inline constexpr const char* kColumns[] = {"name",
                                           "type",
                                           "cpuMhz",
                                           "memoryMb",
                                           "videoMemoryMb",
                                           "diskGb",
                                           "recommendedCpuMhz",
                                           "recommendedMemoryMb",
                                           "recommendedVideoMemoryMb",
                                           "recommendedDiskGb"};
// Every CSV has the first six columns; the recommended ones come all four or
// none.
inline constexpr std::size_t kColumnCount = 6;
inline constexpr std::size_t kAllColumnCount = std::size(kColumns);

// The header's columns: the six, or the ten; `columns` gets how many.
bool ReadHeader(const CsvRow& header, std::size_t& columns, std::string& error);
// The header line of `columns` columns, with its line end.
std::string HeaderLine(std::size_t columns);

}  // namespace CatalogueCsv
