#include <utility>

#include "engine/core/WallClock.h"

namespace engine {

namespace {

// Process-wide for now; it belongs to the world that runs the game.
std::shared_ptr<WallClock>& CurrentSlot() {
    static std::shared_ptr<WallClock> current;
    return current;
}

}  // namespace

WallClock& WallClock::Current() {
    std::shared_ptr<WallClock>& current = CurrentSlot();
    return current ? *current : System();
}

void WallClock::SetCurrent(std::shared_ptr<WallClock> clock) {
    CurrentSlot() = std::move(clock);
}

}  // namespace engine
