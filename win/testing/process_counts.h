#pragma once
#include <cstddef>

// What a process holds, for tests and benchmarks that show a loop leaks
// nothing. GetGuiResources and PrivateUsage read 0 under Wine, so these count
// from sources that work there and on Windows alike.
namespace win::testing {

// Live GDI objects of this process, from the GDI handle table the process
// environment block points at. A process always holds the stock objects, so
// 0 means the table was not found: callers treat it as a failure to count.
std::size_t LiveGdiObjects();
// Top-level windows of this process and all their descendants.
std::size_t LiveWindows();
// Bytes of committed private memory (the heap, stacks, DIB sections...), summed
// over the address space with VirtualQuery.
std::size_t CommittedPrivateBytes();

}  // namespace win::testing
