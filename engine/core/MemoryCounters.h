#pragma once

#include <cstdint>

namespace engine {

// Memory in use, for developer overlays: the process's resident bytes stand for what the engine
// allocated; a headless run has no graphics driver, so its bytes are 0.
class MemoryCounters {
public:
    static std::uint64_t TotalAllocatedBytes();
    static std::uint64_t GraphicsDriverAllocatedBytes() { return 0; }
};

}  // namespace engine
