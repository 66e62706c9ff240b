#include "round/GameLogicMG.h"

#include <algorithm>
#include <cstddef>

#include "course/PGHoleManager.h"
#include "round/ISceneInitializer.h"

namespace Tarsel {

void GameLogicMG::OnStarted() {
    GameLogicPG::OnStarted();
    if (holeManager) {
        holeManager->SelectHole(std::max(gameInfo->initialTarget, 0));
    }
    courses.clear();
    if (gm->sceneInitializer) {
        for (engine::SceneObject* course : gm->sceneInitializer->GetHoles()) {
            courses.emplace_back(course);
        }
    }
    gm->serveZone->transform().SetLocalScale(engine::Vector3(0.6f, 0.6f, 0.6f));
    if (holeManager) {
        holeManager->SetupHoles(false, true);
    }
}

engine::SceneObject* GameLogicMG::GetCurrentCourse() {
    if (courses.empty() && gm != nullptr && gm->sceneInitializer) {
        for (engine::SceneObject* course : gm->sceneInitializer->GetHoles()) {
            courses.emplace_back(course);
        }
    }
    const int hole = scoreLogic ? scoreLogic->currentHole : 0;
    if (hole < 0 || hole >= static_cast<int>(courses.size())) {
        return nullptr;
    }
    return courses[static_cast<std::size_t>(hole)].get();
}

}  // namespace Tarsel
