#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;

// One point of a contact, seen from the collider that receives the callback: the normal points
// from the other collider's surface towards this one.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    // Negative while the two overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace engine
