#pragma once

namespace engine {
class Scene;
}

namespace Tarsel::Scenes {

// "GameLogic": the scene of the long-lived managers, loaded first and kept for the whole run.
void BuildGameLogic(engine::Scene& scene);

}  // namespace Tarsel::Scenes
