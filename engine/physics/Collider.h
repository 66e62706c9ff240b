#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RaycastHit.h"

class btTransform;

namespace engine {

class CollisionShape;
class PhysicsWorld;
class Rigidbody;

// Base of the colliders. A collider takes part in its world's physics while it is enabled and its
// object is active; it follows its object's transform, and belongs to the nearest body on its
// object or above it (static when there is none).
class Collider : public Component {
public:
    Collider();
    // Copies the settings, not the place in the physics world.
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Null: the default material (friction 0.6, no bounce).
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);

    Rigidbody* attachedRigidbody() const;
    // World-space bounds; empty at the object's position while out of the physics world.
    Bounds bounds() const;
    // The point of this collider nearest to position (position itself when inside a solid).
    Vector3 ClosestPoint(const Vector3& position) const;
    Vector3 ClosestPointOnBounds(const Vector3& position) const;
    // A ray against this collider alone, whatever its layer.
    bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

    // The shape in collider space for an object of that scale; null when there is nothing to
    // collide with (a collider without a mesh).
    virtual std::shared_ptr<const CollisionShape> BuildShape(const Vector3& lossyScale) const = 0;
    // Where the shape sits in the object's local space.
    virtual Vector3 LocalCenter() const { return Vector3::zero(); }
    // The collider's place in its physics scene, -1 while out of it.
    int simId() const { return sim_; }

protected:
    // A size or geometry changed: the shape is rebuilt before the next step or query.
    void MarkShapeDirty();
    // A size or centre that is not finite is refused with a log line (true: refused).
    bool Refused(const char* what, bool finite) const;

private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    std::shared_ptr<PhysicMaterial> material_;

    int sim_ = -1;
    PhysicsWorld* physics_ = nullptr;
    bool shapeDirty_ = true;
    // The transform epoch of the last sync: a collider whose transform and parents have not
    // changed since is not synced again.
    std::uint64_t syncedStamp_ = 0;
    Vector3 builtScale_;
    Rigidbody* body_ = nullptr;
    const void* resolvedParent_ = nullptr;
    // The pose last given to the physics scene (held apart, so that the header needs none of the
    // collision library's).
    std::unique_ptr<btTransform> pose_;
    int layer_ = -1;
    // The transform was not finite at the last sync (logged once until it is again).
    bool poseRefused_ = false;
};

}  // namespace engine
