#pragma once

#include <LinearMath/btVector3.h>

#include "engine/physics/ContactManifold.h"

namespace engine {

enum class ContactPhase { Enter, Stay, Exit };

// One change or continuation of contact between colliders a and b (a < b), seen from a: normals
// point from b towards a, relativeVelocity is b's velocity minus a's before the response, and
// impulse is what the response applied to a.
struct PairEvent {
    ContactPhase phase = ContactPhase::Enter;
    bool trigger = false;
    int a = -1;
    int b = -1;
    ContactManifold contacts;
    btVector3 relativeVelocity{0, 0, 0};
    btVector3 impulse{0, 0, 0};
};

}  // namespace engine
