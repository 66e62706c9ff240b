#include "scenes/GameScenes.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "scenes/GameLogicScene.h"

namespace Tarsel::Scenes {

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.Register("GameLogic", &BuildGameLogic);
}

}  // namespace Tarsel::Scenes
