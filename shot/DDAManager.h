#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// The adaptive shot correction.
class DDAManager : public engine::Component {
public:
    // Collects the scene's return points (objects tagged "returnPoint").
    void Initialize();
    // The ball's stroke cycle: the correction of the next shot is worked out from these.
    void OnClubHit() {}
    void OnStopBall() {}
    void OnWaitBall() {}

    std::vector<engine::Ref<engine::SceneObject>> returnPoints;
};

}  // namespace Tarsel
