#pragma once

namespace engine {
class SceneObject;
}

namespace Tarsel {
class GolfManager;
class StoreManager;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The equipment and store parts of the menu canvas: the inventory panel with its currency
// counters, the ZelkFees panel, the store's not-enough screens, its debug text and its coin
// sounds on the store's own object.
void BuildStore(engine::SceneObject& menuCanvas, GolfManager& gm, StoreManager& store);

}  // namespace Tarsel::Scenes
