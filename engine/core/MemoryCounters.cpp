/*
 * Multiplies the resident page count, the second field of Linux's /proc/self/statm, by the page
 * size; an unreadable file gives 0.
 */
#include "engine/core/MemoryCounters.h"

#include <unistd.h>

#include <fstream>

namespace engine {

std::uint64_t MemoryCounters::TotalAllocatedBytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    if (!(statm >> size >> resident)) {
        return 0;
    }
    const long page = sysconf(_SC_PAGESIZE);
    return resident * static_cast<std::uint64_t>(page > 0 ? page : 4096);
}

}  // namespace engine
