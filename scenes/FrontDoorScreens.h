#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tarsel {
class LocationLauncher;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The launcher of deep-link actions and joins on the menu's managers; its club-set chain is the
// club-set store of the menu canvas.
LocationLauncher& BuildLocationLauncher(engine::SceneObject& menuCanvas,
                                        engine::SceneObject& managers);

}  // namespace Tarsel::Scenes
