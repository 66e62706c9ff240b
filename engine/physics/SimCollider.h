#pragma once

#include <memory>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <LinearMath/btTransform.h>

#include "engine/physics/CollisionShape.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

// A collider as the simulation keeps it. It lives in Bullet's collision world while it is enabled
// and has a shape; changes of shape, pose, body or enabled flag go through PhysicsScene.
struct SimCollider {
    std::shared_ptr<const CollisionShape> shape;
    // World pose of a static collider; for one on a body, its pose in the body's frame.
    btTransform pose = btTransform::getIdentity();
    btTransform worldPose = btTransform::getIdentity();
    // Kept with the poses, so that a step need not compare them: the pose is the identity; the
    // world pose may be turned (always so on a body, whose turns change every step).
    bool poseIsIdentity = true;
    bool worldTurned = false;
    // Null means the default material.
    std::shared_ptr<const PhysicMaterial> material;
    int layer = 0;
    bool isTrigger = false;
    bool enabled = true;
    int body = -1;
    void* user = nullptr;
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    bool alive = false;

    const PhysicMaterial& Material() const {
        return material ? *material : PhysicMaterial::Default();
    }
};

}  // namespace engine
