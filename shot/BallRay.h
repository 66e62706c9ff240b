#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// The ball's rays straight down. They start above the ball, so they pass through the ball's own
// colliders, which are never the surface looked for.
class BallRay {
public:
    // The nearest hit below `from` within maxDistance on the layers of mask that is not a collider
    // of `ball` (or of its children).
    static bool Cast(const engine::SceneObject& ball, const engine::Vector3& from,
                     float maxDistance, int mask, engine::RaycastHit& hit);
};

}  // namespace Tarsel
