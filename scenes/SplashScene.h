#pragma once

namespace engine {
class Scene;
}

namespace Tarsel::Scenes {

// The scene the app opens in: the logo video, then "GameLogic".
void BuildSplash(engine::Scene& scene);

}  // namespace Tarsel::Scenes
