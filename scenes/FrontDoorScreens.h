#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tarsel {
class Advertisement;
class GolfManager;
class LocationLauncher;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The launcher of deep-link actions and joins on the menu's managers; its club-set chain is the
// club-set store of the menu canvas.
LocationLauncher& BuildLocationLauncher(engine::SceneObject& menuCanvas,
                                        engine::SceneObject& managers);
// The advert screen "MenuAdvertisement" with its video, countdown and the clips shipped with the
// game; the game manager shows it at menu starts.
Advertisement& BuildAdvertisement(engine::SceneObject& menuCanvas, GolfManager& gm);

}  // namespace Tarsel::Scenes
