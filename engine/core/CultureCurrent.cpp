#include "engine/core/Culture.h"

namespace engine {

namespace {

// Process-wide for now; it belongs to the world that runs the game.
Culture& CurrentSlot() {
    static Culture current = Culture::Invariant();
    return current;
}

}  // namespace

Culture Culture::Current() {
    return CurrentSlot();
}

void Culture::SetCurrent(const Culture& culture) {
    CurrentSlot() = culture;
}

}  // namespace engine
