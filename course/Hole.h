#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// The cup and flag of one hole.
class Hole : public engine::Component {
public:
    engine::Ref<engine::SceneObject> holeCamera;
    std::int32_t holeId = 0;  // compared with the ball's hole id when the ball is holed
    engine::Ref<engine::SceneObject> flag;

    // A lone hole of a course scene: the flag stands, the hole is shown.
    void SetupSingleHole();
};

}  // namespace Tarsel
