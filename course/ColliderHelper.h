#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// Distances to the colliders of course objects: rails the cameras are brought back to, and the
// fairway line.
class ColliderHelper {
public:
    static constexpr const char* kFairwayPointTag = "fairwayPoint";

    // The camera rails of the course: the objects tagged "returnCamera", or when there are none
    // those tagged "returnPoint".
    static std::vector<engine::Ref<engine::SceneObject>> ReturnPoints();
    // The closest point to `position` on the colliders of `objects` (the first one on ties); the
    // zero vector when there is no collider.
    static engine::Vector3 GetClosestPoint(
        const std::vector<engine::Ref<engine::SceneObject>>& objects,
        const engine::Vector3& position);
    // The closest point to `position` on the colliders of the active objects with the tag.
    static engine::Vector3 GetClosestPoint(const engine::Vector3& position, const char* tag);
    // The ball's predicted landing point's sideways distance from the fairway: positive to the
    // right seen along the shot, 0 when it lies on it, when the hit position is not valid, or on a
    // course without fairway colliders (an offset from the world origin would mean nothing).
    static float GetFairwayOffset();
    // The same for the ball where it is now.
    static float GetPlayerFairwayOffset();
};

}  // namespace Tarsel
