#pragma once

namespace engine {
class SceneObject;
}

namespace Tarsel {
class ProceduralTerrain;
}

namespace Tarsel::Scenes {

// The game set-up screens under the menu canvas `canvas`, reached from the main menu's "Play"
// button: the game-mode page ("MenuPlay") with the quick player count and one button per kind of
// game; for course play the course selection, the course's page (rounds, a game against the
// club professional, the quick game) and the full course-play set-up ("MenuConfigGC"); for the
// other kinds their quick menu and their full set-up. `terrain` holds the next putting green's
// settings. Call after the saved-game screens, whose course-play check the set-up asks.
void BuildConfigMenus(engine::SceneObject& canvas, ProceduralTerrain& terrain);

}  // namespace Tarsel::Scenes
