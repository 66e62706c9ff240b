#include "round/SceneInitializerPG.h"

#include <stdexcept>

#include "round/GolfManager.h"

namespace Tarsel {

void SceneInitializerPG::OnCreate() {
    if (GolfManager* gm = GolfManager::instance()) {
        gm->sceneInitializer = this;
    }
}

std::vector<engine::SceneObject*> SceneInitializerPG::GetHoles() {
    throw std::logic_error("SceneInitializerPG.GetHoles is not implemented");
}

}  // namespace Tarsel
