// The swept collision of fast spheres: a slightly smaller sphere swept in closed form against the
// triangles of meshes and height fields, and by Bullet's convex cast against convex shapes.
#include <optional>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include "engine/physics/BroadphaseWalk.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/TriangleQueries.h"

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

// The sphere's first touch of the triangles it passes over, in their shape's frame.
class TriangleSweep : public btTriangleCallback {
public:
    TriangleSweep(const btVector3& from, const btVector3& motion, float radius, float best)
        : best(best), from_(from), motion_(motion), radius_(radius) {}

    void processTriangle(btVector3* t, int, int) override {
        float at = 0.0f;
        btVector3 n;
        if (triangles::SweepSphereTriangle(from_, motion_, radius_, t[0], t[1], t[2], &at, &n) &&
            at < best) {
            best = at;
            normal = n;
            hit = true;
        }
    }

    float best;
    btVector3 normal{0, 0, 0};
    bool hit = false;

private:
    btVector3 from_;
    btVector3 motion_;
    float radius_;
};

}  // namespace

float PhysicsScene::SweepBody(int id, const btVector3& from, const btVector3& to,
                              btVector3* normal) const {
    const SimBody& b = *bodies_[id];
    float best = 1.0f;
    std::vector<const btCollisionObject*>& found = scratch_.swept;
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
        const float shrunk = radius * (1.0f - kSweepShrink);
        const btVector3 start = from + offset;
        const btVector3 end = to + offset;
        // What the swept sphere's box overlaps, one by one.
        const btVector3 grow(shrunk + contactOffset, shrunk + contactOffset,
                             shrunk + contactOffset);
        btVector3 lo = start;
        lo.setMin(end);
        btVector3 hi = start;
        hi.setMax(end);
        found.clear();
        broadphase::ForEachInBox(
            *broadphase_, lo - grow, hi + grow, &scratch_.nodes,
            [&found](const btCollisionObject* object) { found.push_back(object); });
        // Bullet's cast is set up only if a convex shape is met: most steps meet none.
        std::optional<btSphereShape> sweep;
        btTransform startPose = btTransform::getIdentity();
        btTransform endPose = btTransform::getIdentity();
        for (const btCollisionObject* object : found) {
            if (!SweepMayHit(*this, id, c.layer, object->getBroadphaseHandle())) {
                continue;
            }
            const SimCollider& other = *colliders_[ColliderOf(object)];
            const btTransform& frame = object->getWorldTransform();
            if (other.shape->convex()) {
                if (!sweep) {
                    sweep.emplace(shrunk);
                    startPose.setOrigin(start);
                    endPose.setOrigin(end);
                }
                SweepCallback callback(*this, id, c.layer, motion);
                callback.m_closestHitFraction = best;
                btCollisionWorld::objectQuerySingle(
                    &*sweep, startPose, endPose, const_cast<btCollisionObject*>(object),
                    object->getCollisionShape(), frame, callback, 0.0f);
                if (callback.hasHit() && callback.m_closestHitFraction < best) {
                    best = static_cast<float>(callback.m_closestHitFraction);
                    if (normal != nullptr) {
                        *normal = callback.normal;
                    }
                }
                continue;
            }
            // A mesh's or height field's triangles, in the frame their Bullet shape is centred
            // in: the sphere's first touch in closed form.
            const btVector3 localFrom = frame.invXform(start);
            const btVector3 localMotion = frame.getBasis().transpose() * motion;
            btVector3 localLo = localFrom;
            localLo.setMin(localFrom + localMotion);
            btVector3 localHi = localFrom;
            localHi.setMax(localFrom + localMotion);
            const btVector3 reach(shrunk, shrunk, shrunk);
            TriangleSweep triangles(localFrom, localMotion, shrunk, best);
            triangles::ForEachIn(*other.shape, localLo - reach, localHi + reach, &triangles);
            if (triangles.hit) {
                best = triangles.best;
                if (normal != nullptr) {
                    *normal = frame.getBasis() * triangles.normal;
                }
            }
        }
    }
    return best;
}

}  // namespace engine
