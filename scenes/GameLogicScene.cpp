#include "scenes/GameLogicScene.h"

#include "core/GameConfig.h"
#include "core/Services.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Tarsel::Scenes {

void BuildGameLogic(engine::Scene& scene) {
    engine::SceneObject& managers = scene.CreateObject("Managers");
    // The web-service client takes its roots and proving text from the game's configuration.
    managers.AddComponent<Services>().Configure(GameConfig::Current());
}

}  // namespace Tarsel::Scenes
