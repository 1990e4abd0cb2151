#pragma once
// What the process holds now: resident memory from /proc/self/statm and the heap in use as the C
// library's allocator counts it (every arena, large mapped blocks included). Any thread.

#include <cstddef>

namespace road {

struct MemoryProbe {
    std::size_t residentBytes = 0;
    std::size_t heapInUseBytes = 0;

    static MemoryProbe now();
};

} // namespace road
