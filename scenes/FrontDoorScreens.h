#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tarsel {
class Advertisement;
class GolfManager;
class LocationLauncher;
class NewsViewer;
class ResourceLoader;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The launcher of deep-link actions and joins on the menu's managers; its club-set chain is the
// club-set store of the menu canvas.
LocationLauncher& BuildLocationLauncher(engine::SceneObject& menuCanvas,
                                        engine::SceneObject& managers);
// The advert screen "MenuAdvertisement" with its video, countdown and the clips shipped with the
// game; the game manager shows it at menu starts.
Advertisement& BuildAdvertisement(engine::SceneObject& menuCanvas, GolfManager& gm);
// The news panel on the main menu ("MainMenu" of the menu canvas): it asks for the news when the
// main menu first opens and pages through them as text or in the web view.
NewsViewer& BuildNewsViewer(engine::SceneObject& menuCanvas);
// The edition's look of the main menu's images and the store offer, on the menu's managers.
ResourceLoader& BuildResourceLoader(engine::SceneObject& menuCanvas, engine::SceneObject& managers);
// The front door's developer page, hidden: the banner switch and the administrator's advert
// toggle (bound to the advert screen `ad`).
engine::SceneObject& BuildFrontDoorDeveloperPage(engine::SceneObject& menuCanvas,
                                                 Advertisement& ad);

}  // namespace Tarsel::Scenes
