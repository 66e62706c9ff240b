#pragma once

namespace engine {
class SceneObject;
}

namespace Tarsel {
class MenuLinkApp;
}

namespace Tarsel::Scenes {

// The player's account screens under the menu canvas `canvas`: the member-app link screen
// (opened from the main options' "ButtonLinkApp"), the screen presenting the member app, a
// player's profile and the named actions of the news page. Returns the link screen.
MenuLinkApp& BuildAccountScreens(engine::SceneObject& canvas);

}  // namespace Tarsel::Scenes
