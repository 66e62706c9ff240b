/*
 * Connects a collider component to the physics world and answers geometric questions about it.
 * Enabling registers it, and disabling or destruction removes it. A null physics_ is taken to mean
 * it is outside the world, and sim_ is used to reach its record in the scene only after that test.
 * Queries sync transforms before they read the record. The trigger and material setters keep their
 * value here first and pass it on when registered.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <string>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

Collider::Collider() : pose_(std::make_unique<btTransform>(btTransform::getIdentity())) {}

// Takes only the settings: the pose starts at identity, and the copy joins a physics world through
// its own OnEnable.
Collider::Collider(const Collider& other)
    : Component(other),
      isTrigger_(other.isTrigger_),
      material_(other.material_),
      pose_(std::make_unique<btTransform>(btTransform::getIdentity())) {}

Collider::~Collider() {
    if (physics_ != nullptr) {
        physics_->Remove(*this);
    }
}

void Collider::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    if (physics_ != nullptr) {
        physics_->scene().SetColliderTrigger(sim_, trigger);
    }
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    material_ = std::move(material);
    if (physics_ != nullptr) {
        physics_->scene().collider(sim_).material = material_;
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    if (physics_ != nullptr) {
        physics_->SyncTransforms();
    }
    return body_;
}

Bounds Collider::bounds() const {
    if (physics_ == nullptr) {
        return Bounds(transform().position(), Vector3::zero());
    }
    physics_->SyncTransforms();
    const SimCollider& sim = physics_->scene().collider(sim_);
    // Without a shape there is no extent, so the result is a zero-size box at the object's
    // position.
    if (!sim.shape) {
        return Bounds(transform().position(), Vector3::zero());
    }
    btVector3 lo;
    btVector3 hi;
    sim.shape->bullet()->getAabb(sim.object->getWorldTransform(), lo, hi);
    Bounds b;
    b.SetMinMax(FromBt(lo), FromBt(hi));
    return b;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    if (physics_ == nullptr) {
        return position;
    }
    physics_->SyncTransforms();
    const SimCollider& sim = physics_->scene().collider(sim_);
    if (!sim.shape) {
        return position;
    }
    return FromBt(physics_->queries().ClosestPoint(ToBt(position), *sim.shape, sim.worldPose));
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& position) const {
    const Bounds b = bounds();
    // Clamps each axis: for a box from 0 to 2, (3, 1, -1) gives (2, 1, 0), and a point inside
    // comes back unchanged.
    return Vector3::Min(Vector3::Max(position, b.min()), b.max());
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const {
    if (physics_ == nullptr) {
        return false;
    }
    physics_->SyncTransforms();
    QueryHit hit;
    if (!physics_->queries().RaycastCollider(sim_, ToBt(ray.origin), ToBt(ray.direction),
                                             maxDistance, &hit)) {
        return false;
    }
    // Written only on a hit; a miss leaves the caller's hitInfo as it was.
    hitInfo = physics_->ToRaycastHit(hit);
    return true;
}

void Collider::OnEnable() {
    PhysicsWorld::Of(world()).Add(*this);
}

void Collider::OnDisable() {
    if (physics_ != nullptr) {
        physics_->Remove(*this);
    }
}

// True means the setter must return without storing, so the previous value stays in use.
bool Collider::Refused(const char* what, bool finite) const {
    if (!finite) {
        Log::Error(std::string("Collider ") + what + " of '" + gameObject().name() +
                   "' is not finite; ignored");
    }
    return !finite;
}

void Collider::MarkShapeDirty() {
    // Set even outside a physics world, so a change made there is still recorded.
    shapeDirty_ = true;
    if (physics_ != nullptr) {
        physics_->ShapeChanged(*this);
    }
}

}  // namespace engine
