#include <utility>

#include "engine/core/WallClock.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Each world may run on a clock of its own (tests install a manual one); without one, and
// outside any world, the system clock.
WorldLocal<std::shared_ptr<WallClock>> worldClock;

}  // namespace

WallClock& WallClock::Current() {
    World* world = World::TryCurrent();
    if (world == nullptr) {
        return System();
    }
    const std::shared_ptr<WallClock>& clock = worldClock.GetIn(*world);
    return clock ? *clock : System();
}

void WallClock::SetCurrent(std::shared_ptr<WallClock> clock) {
    World* world = World::TryCurrent();
    if (world != nullptr) {
        worldClock.GetIn(*world) = std::move(clock);
    }
}

}  // namespace engine
