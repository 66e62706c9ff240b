#include "scenes/GameScenes.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "round/GolfLoader.h"
#include "scenes/ForestScenes.h"
#include "scenes/GameLogicScene.h"

namespace Tarsel::Scenes {

namespace {
// Each scene is also found under its path, as the loader asks for it.
void Add(engine::SceneManager& scenes, const std::string& name,
         engine::SceneManager::Builder builder) {
    scenes.Register(name, std::move(builder), GolfLoader::GetPathForSceneName(name, false));
}
}  // namespace

void RegisterGameScenes(engine::SceneManager& scenes) {
    Add(scenes, "GameLogic", &BuildGameLogic);
    Add(scenes, "Forest", &BuildForest);
    for (int hole = 1; hole <= kForestClassicHoles; ++hole) {
        Add(scenes, "ForestClassic" + std::to_string(hole),
            [hole](engine::Scene& scene) { BuildForestClassic(scene, hole); });
    }
    Add(scenes, "ForestDR", &BuildForestDR);
    Add(scenes, "ForestPG", &BuildForestPG);
    Add(scenes, "ForestMG", &BuildForestMG);
    Add(scenes, "ForestZELK", &BuildForestZELK);
}

}  // namespace Tarsel::Scenes
