#include <optional>

#include "engine/core/Culture.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// The device culture belongs to the world that runs the game; code outside any world (tools,
// the stand-in server) formats in the invariant culture.
WorldLocal<std::optional<Culture>> deviceCulture;

}  // namespace

const Culture& Culture::Current() {
    static const Culture invariant = Culture::Invariant();
    World* world = World::TryCurrent();
    if (world == nullptr) {
        return invariant;
    }
    const std::optional<Culture>& culture = deviceCulture.GetIn(*world);
    return culture ? *culture : invariant;
}

void Culture::SetCurrent(const Culture& culture) {
    World* world = World::TryCurrent();
    if (world != nullptr) {
        deviceCulture.GetIn(*world) = culture;
    }
}

}  // namespace engine
