#include "scenes/GameLogicScene.h"

#include "engine/core/Scene.h"

namespace Tarsel::Scenes {

void BuildGameLogic(engine::Scene& scene) {
    // The managers join this scene as their subsystems are built.
    scene.CreateObject("Managers");
}

}  // namespace Tarsel::Scenes
