#pragma once

namespace engine {
class SceneManager;
}

namespace Tarsel::Scenes {

// Registers the builder of every scene of the game with the world's scene manager.
void RegisterGameScenes(engine::SceneManager& scenes);

}  // namespace Tarsel::Scenes
