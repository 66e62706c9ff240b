#pragma once

#include "engine/physics/Collision.h"

namespace engine {

// Implemented by components that want the collision callbacks of their object's colliders (and,
// for a body, of the colliders on its children).
class ICollisionListener {
public:
    virtual ~ICollisionListener() = default;
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
};

}  // namespace engine
