/*
 * Reads resident pages from /proc/self/statm, scaled by the page size, and the heap in use from
 * mallinfo2.
 */
#include "MemoryProbe.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace road {

MemoryProbe MemoryProbe::now() {
    MemoryProbe probe;
    std::size_t sizePages = 0;
    std::size_t residentPages = 0;
    std::ifstream statm("/proc/self/statm");
    // When statm cannot be read, residentBytes stays 0.
    if (statm >> sizePages >> residentPages)
        probe.residentBytes = residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const struct mallinfo2 info = mallinfo2();
    probe.heapInUseBytes = info.uordblks + info.hblkhd;
    return probe;
}

} // namespace road
