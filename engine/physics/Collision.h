#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

// A contact of two colliders as the receiving side sees it, handed to its collision callbacks.
// relativeVelocity is the other side's velocity minus this side's, taken before the response.
class Collision {
public:
    Collider* collider() const { return other_; }
    Rigidbody* rigidbody() const;
    SceneObject* gameObject() const;
    Transform* transform() const;

    Vector3 relativeVelocity;
    // The impulse the response applied to this side.
    Vector3 impulse;
    std::vector<ContactPoint> contacts;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    // Index out of range gives a default point.
    ContactPoint GetContact(int index) const;

    void SetOther(Collider* other) { other_ = other; }

private:
    Collider* other_ = nullptr;
};

}  // namespace engine
