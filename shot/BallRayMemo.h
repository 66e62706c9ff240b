#pragma once

#include <array>
#include <cstddef>

#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// The ball's rays straight down, each answered once while nothing changes: the lie is looked up
// in every contact callback of a step, with the same rays each time. A ray asked again from the
// same place, as far and on the same layers, with no step and no collider or transform changed
// in between, takes the first answer.
class BallRayMemo {
public:
    // As BallRay::Cast.
    bool Cast(const engine::SceneObject& ball, const engine::Vector3& from, float maxDistance,
              int mask, engine::RaycastHit& hit);

private:
    struct Answer {
        engine::Vector3 from;
        float maxDistance = 0.0f;
        int mask = 0;
        bool found = false;
        engine::RaycastHit hit;
    };
    static constexpr std::size_t kAnswers = 8;

    engine::Physics::QueryStamp stamp_;
    const engine::SceneObject* ball_ = nullptr;
    std::array<Answer, kAnswers> answers_{};
    std::size_t count_ = 0;
};

}  // namespace Tarsel
