// The swept collision of fast spheres: a convex sweep of a slightly smaller sphere, backed by the
// centre's ray against meshes and height fields.
#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/PhysicsScene.h"

namespace engine {

namespace {

// A fast sphere sweeps a slightly smaller sphere, so that resting contacts at the start of the
// step are not hits; the discrete contacts then resolve the last sliver.
constexpr float kSweepShrink = 0.2f;

// What a fast body's sweep may run into: solid colliders of layers it collides with that are
// not its own and do not move by themselves.
bool SweepMayHit(const PhysicsScene& scene, int body, int layer, const btBroadphaseProxy* proxy) {
    const int id = scene.ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (id < 0) {
        return false;
    }
    const SimCollider& other = scene.collider(id);
    if (other.isTrigger || other.body == body ||
        (other.body >= 0 && scene.body(other.body).dynamic())) {
        return false;
    }
    return scene.LayersCollide(layer, other.layer);
}

class SweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const PhysicsScene& scene, int body, int layer, const btVector3& motion)
        : scene_(scene), body_(body), layer_(layer), motion_(motion) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return SweepMayHit(scene_, body_, layer_, proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? result.m_hitNormalLocal
                                : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                      result.m_hitNormalLocal;
        // Only surfaces the motion runs into; grazing or leaving ones are the discrete step's.
        if (n.dot(motion_) >= 0.0f) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        normal = n.normalized();
        return result.m_hitFraction;
    }

    btVector3 normal{0, 0, 0};

private:
    const PhysicsScene& scene_;
    int body_;
    int layer_;
    btVector3 motion_;
};

// The centre's ray along the same motion, with the same filter, against triangle meshes and
// height fields only: their ray test is exact, while convex shapes answer at their margin.
class SweepRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    SweepRayCallback(const PhysicsScene& scene, int body, int layer, const btVector3& from,
                     const btVector3& to)
        : ClosestRayResultCallback(from, to), scene_(scene), body_(body), layer_(layer) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object->getCollisionShape()->isConcave() &&
               SweepMayHit(scene_, body_, layer_, proxy);
    }

private:
    const PhysicsScene& scene_;
    int body_;
    int layer_;
};

}  // namespace

float PhysicsScene::SweepBody(int id, const btVector3& from, const btVector3& to,
                              btVector3* normal) const {
    const SimBody& b = *bodies_[id];
    float best = 1.0f;
    for (int cid : b.colliders) {
        const SimCollider& c = *colliders_[cid];
        if (!c.inWorld || c.isTrigger || c.shape->kind() != ShapeKind::Sphere) {
            continue;
        }
        const float radius = c.shape->radius();
        const btVector3 offset = quatRotate(b.rotation, c.pose.getOrigin());
        const btVector3 motion = to - from;
        if (motion.length() <= radius * kSweepShrink) {
            continue;
        }
        btSphereShape sweep(radius * (1.0f - kSweepShrink));
        btTransform start = btTransform::getIdentity();
        start.setOrigin(from + offset);
        btTransform end = btTransform::getIdentity();
        end.setOrigin(to + offset);
        SweepCallback callback(*this, id, c.layer, motion);
        world_->convexSweepTest(&sweep, start, end, callback);
        if (callback.hasHit() && callback.m_closestHitFraction < best) {
            best = static_cast<float>(callback.m_closestHitFraction);
            if (normal != nullptr) {
                *normal = callback.normal;
            }
        }
        btVector3 rayNormal;
        const float ray = RayBackstop(id, c.layer, start.getOrigin(), motion,
                                      radius * (1.0f - kSweepShrink), &rayNormal);
        if (ray < best) {
            best = ray;
            if (normal != nullptr) {
                *normal = rayNormal;
            }
        }
    }
    return best;
}

float PhysicsScene::RayBackstop(int id, int layer, const btVector3& center, const btVector3& motion,
                                float radius, btVector3* normal) const {
    // The convex sweep can miss a face of a very large triangle (its distance search loses
    // precision there) and let the ball through the ground. The centre's ray does not: where it
    // meets a face, the sphere touched that face when its centre was radius / cos(angle) short
    // of the hit.
    const float length = motion.length();
    const btVector3 direction = motion / length;
    const btVector3 end = center + direction * (length + radius);
    SweepRayCallback ray(*this, id, layer, center, end);
    world_->rayTest(center, end, ray);
    if (!ray.hasHit()) {
        return 1.0f;
    }
    const float approach = -ray.m_hitNormalWorld.dot(direction);
    if (approach <= 1e-6f) {
        return 1.0f;
    }
    const float travelled = ray.m_closestHitFraction * (length + radius) - radius / approach;
    if (normal != nullptr) {
        *normal = ray.m_hitNormalWorld.normalized();
    }
    return std::clamp(travelled / length, 0.0f, 1.0f);
}

}  // namespace engine
