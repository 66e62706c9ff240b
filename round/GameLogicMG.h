#pragma once

#include <vector>

#include "round/GameLogicPG.h"

namespace Tarsel {

// Mini golf: the putting green's rules over one course per hole.
class GameLogicMG : public GameLogicPG {
public:
    std::vector<engine::Ref<engine::SceneObject>> courses;

    void OnStarted() override;
    // The course of the hole being played (read from the scene start-up when not yet known).
    engine::SceneObject* GetCurrentCourse();
};

}  // namespace Tarsel
