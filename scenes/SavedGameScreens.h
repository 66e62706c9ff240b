#pragma once

namespace engine {
class SceneObject;
}

namespace Tarsel {
class GameSaver;
}

namespace Tarsel::Scenes {

// The saved-game screens under the menu canvas `canvas`: the abandon confirmations that the
// saver opens, its load screen, and one resume check per mode slot ("SavedGameCheck" followed
// by the mode's name) with its messages. The set-up screens call a check from their play control
// and give it the start of the new game.
void BuildSavedGameScreens(engine::SceneObject& canvas, GameSaver& saver);

}  // namespace Tarsel::Scenes
