/*
 * Registers the generated green's start-up component with the game manager, which reaches it
 * through ISceneInitializer, and chooses the ambient sound.
 */
#include "round/SceneInitializerPG.h"

#include <stdexcept>

#include "round/GolfManager.h"

namespace Tarsel {

void SceneInitializerPG::OnCreate() {
    if (GolfManager* gm = GolfManager::instance()) {
        gm->sceneInitializer = this;
    }
}

void SceneInitializerPG::Initialize() {
    GolfManager* gm = GolfManager::instance();
    if (audioSelector) {
        // Without a manager the scene counts as a game and gets entry 1.
        audioSelector->Select(gm != nullptr && gm->IsMainMenu() ? 0 : 1);
    }
}

std::vector<engine::SceneObject*> SceneInitializerPG::GetHoles() {
    throw std::logic_error("SceneInitializerPG.GetHoles is not implemented");
}

}  // namespace Tarsel
