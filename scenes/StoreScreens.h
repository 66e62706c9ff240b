#pragma once

namespace engine {
class SceneObject;
}

#include <string>
#include <vector>

namespace Tarsel {
class ClubSetConfigurator;
class InventoryPanel;
class GolfManager;
class StoreManager;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The equipment and store parts of the menu canvas: the inventory panel with its currency
// counters, the ZelkFees panel, the store's not-enough screens, its debug text and its coin
// sounds on the store's own object.
void BuildStore(engine::SceneObject& menuCanvas, GolfManager& gm, StoreManager& store);

// The four course club lists of the inventory panel under `parent`, one row per level, and the
// configurator that fills them from the club sets named (in ClubLevel2 order).
ClubSetConfigurator& BuildClubLists(engine::SceneObject& parent, InventoryPanel& panel,
                                    const std::vector<std::string>& sets);

}  // namespace Tarsel::Scenes
