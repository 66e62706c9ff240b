#pragma once

namespace engine {
class SceneObject;
}

namespace Tarsel {
class EventShowManager;
class TournamentMenu;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The trade-show kiosk's screens on the menu canvas: the device choice, the player search, the
// event's tournament with its panel (started through `tournaments`), the device label and the
// stand's ball-hit animation, bound to the managers' EventShowManager.
void BuildKioskScreens(engine::SceneObject& canvas, EventShowManager& kiosk,
                       TournamentMenu& tournaments);

}  // namespace Tarsel::Scenes
