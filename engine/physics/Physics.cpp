/*
 * Forwards static calls to the current PhysicsWorld, turning engine vectors, masks and trigger
 * choices into what Bullet needs and hits back into RaycastHit. Ray casts, sphere casts and
 * OverlapSphere first go through Ready, which brings the world up to date with moved transforms,
 * and then ask its PhysicsQueries. ComputePenetration and ClosestPoint skip that step because the
 * caller supplies the poses. No state is kept here: gravity, thresholds and the trigger switch
 * live in the world or its scene, so they go with PhysicsWorld::Current.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/FiniteValues.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Transforms are synchronised before the reference is handed out, so a collider moved just before
// the query is found at its new place.
PhysicsWorld& Ready() {
    PhysicsWorld& physics = PhysicsWorld::Current();
    physics.SyncTransforms();
    return physics;
}

// Resolves the choice of one query to yes or no; UseGlobal leaves the switch and falls back on the
// world's setting, read anew at each call.
bool HitTriggers(const PhysicsWorld& physics, QueryTriggerInteraction triggers) {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::UseGlobal:
            break;
    }
    return physics.queriesHitTriggers;
}

// The bits stay the same, so -1 becomes 0xFFFFFFFF and takes layers 0 to 31. Being unsigned, the
// mask can be shifted right by a layer number without copies of the sign bit coming in.
std::uint32_t Mask(int layerMask) {
    return static_cast<std::uint32_t>(layerMask);
}

std::vector<RaycastHit> Convert(const PhysicsWorld& physics, const std::vector<QueryHit>& hits) {
    std::vector<RaycastHit> out;
    out.reserve(hits.size());
    for (const QueryHit& hit : hits) {
        out.push_back(physics.ToRaycastHit(hit));
    }
    return out;
}

// The collider's shape and pose as if its object stood at position/rotation.
struct PlacedShape {
    // Can be null, so ComputePenetration and ClosestPoint test it before dereferencing.
    std::shared_ptr<const CollisionShape> shape;
    btTransform pose;
};

// Scale goes into the shape and the pose stays rigid. The local centre is scaled first and rotated
// afterwards: with scale (2, 2, 2), centre (0, 1, 0), no rotation and position (5, 0, 0) the pose
// lies at (5, 2, 0). Position and rotation come from the arguments, while the scale is still the
// object's current one.
PlacedShape Place(const Collider& collider, const Vector3& position, const Quaternion& rotation) {
    PlacedShape placed;
    const Vector3 scale = collider.transform().lossyScale();
    placed.shape = collider.BuildShape(scale);
    const Vector3 center = rotation * Vector3::Scale(collider.LocalCenter(), scale);
    placed.pose = ToBt(position + center, rotation);
    return placed;
}

}  // namespace

Vector3 Physics::gravity() {
    return FromBt(PhysicsWorld::Current().scene().gravity);
}

void Physics::SetGravity(const Vector3& gravity) {
    // One bad component rejects the whole vector, and the previous gravity stays in force.
    if (!finite::IsFinite(gravity)) {
        Log::Error("Physics gravity must be finite; ignored");
        return;
    }
    PhysicsWorld::Current().scene().gravity = ToBt(gravity);
}

bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Current().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Current().queriesHitTriggers = hit;
}

bool Physics::autoSimulation() {
    return PhysicsWorld::Current().autoSimulation;
}

void Physics::SetAutoSimulation(bool automatic) {
    PhysicsWorld::Current().autoSimulation = automatic;
}

float Physics::bounceThreshold() {
    return PhysicsWorld::Current().scene().bounceThreshold;
}

void Physics::SetBounceThreshold(float speed) {
    // The test has to come before the clamp: std::max(NaN, 0.0f) returns its first argument, so
    // NaN would get through. Negative speeds become 0, while infinity is kept.
    if (std::isnan(speed)) {
        Log::Error("Physics bounce threshold must be a number; ignored");
        return;
    }
    PhysicsWorld::Current().scene().bounceThreshold = std::max(speed, 0.0f);
}

float Physics::defaultContactOffset() {
    return PhysicsWorld::Current().scene().contactOffset;
}

void Physics::SetDefaultContactOffset(float offset) {
    PhysicsWorld::Current().scene().contactOffset = std::max(offset, 0.0f);
}

void Physics::Simulate(float step) {
    PhysicsWorld::Current().Simulate(step);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Current().SyncTransforms();
}

Physics::QueryStamp Physics::CurrentQueryStamp() {
    // The sync comes before the change count is read, so changes still waiting belong to this
    // stamp and do not show up as a difference in the next one.
    PhysicsWorld& physics = Ready();
    return QueryStamp{physics.scene().changeCount(), TransformEpoch(), physics.queriesHitTriggers};
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Current().scene().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return PhysicsWorld::Current().scene().GetIgnoreLayerCollision(layerA, layerB);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& physics = Ready();
    return physics.queries().Raycast(ToBt(origin), ToBt(direction), maxDistance, Mask(layerMask),
                                     HitTriggers(physics, triggers), nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& physics = Ready();
    QueryHit hit;
    // A miss returns before hitInfo is written, so the caller's old contents remain.
    if (!physics.queries().Raycast(ToBt(origin), ToBt(direction), maxDistance, Mask(layerMask),
                                   HitTriggers(physics, triggers), &hit)) {
        return false;
    }
    hitInfo = physics.ToRaycastHit(hit);
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hitInfo, maxDistance, layerMask, triggers);
}

bool Physics::RaycastNearest(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                             float maxDistance, int layerMask,
                             const std::function<bool(const Collider&)>& accept,
                             QueryTriggerInteraction triggers) {
    // accept runs on candidates before the exact ray test, so it can be asked about colliders the
    // ray misses, and in no order of distance. It must not be used to count or record hits.
    PhysicsWorld& physics = Ready();
    QueryHit hit;
    // The queries know colliders by id, the caller's filter by reference. An id with no collider
    // behind it is turned down, and an empty accept takes the rest.
    const auto takes = [&](int id) {
        const Collider* collider = physics.ColliderOf(id);
        return collider != nullptr && (!accept || accept(*collider));
    };
    if (!physics.queries().RaycastNearest(ToBt(origin), ToBt(direction), maxDistance,
                                          Mask(layerMask), HitTriggers(physics, triggers), takes,
                                          &hit)) {
        return false;
    }
    hitInfo = physics.ToRaycastHit(hit);
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld& physics = Ready();
    return Convert(physics,
                   physics.queries().RaycastAll(ToBt(origin), ToBt(direction), maxDistance,
                                                Mask(layerMask), HitTriggers(physics, triggers)));
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers) {
    const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask, triggers);
    // The sorted list is cut to the room available, so the nearest hits are the ones kept: five
    // hits and a span of three give the first three and return 3. An empty span returns 0, and
    // elements past the count are left as they were.
    const size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return static_cast<int>(count);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hitInfo, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    PhysicsWorld& physics = Ready();
    QueryHit hit;
    if (!physics.queries().SphereCast(ToBt(origin), radius, ToBt(direction), maxDistance,
                                      Mask(layerMask), HitTriggers(physics, triggers), &hit)) {
        return false;
    }
    hitInfo = physics.ToRaycastHit(hit);
    return true;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hitInfo, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius,
                                               const Vector3& direction, float maxDistance,
                                               int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& physics = Ready();
    return Convert(
        physics, physics.queries().SphereCastAll(ToBt(origin), radius, ToBt(direction), maxDistance,
                                                 Mask(layerMask), HitTriggers(physics, triggers)));
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld& physics = Ready();
    std::vector<Collider*> out;
    for (int id : physics.queries().OverlapSphere(ToBt(position), radius, Mask(layerMask),
                                                  HitTriggers(physics, triggers))) {
        // Ids without a collider are skipped, so the result holds no null pointers. Order follows
        // the ids and says nothing about distance.
        if (Collider* c = physics.ColliderOf(id)) {
            out.push_back(c);
        }
    }
    return out;
}

bool Physics::ComputePenetration(const Collider& colliderA, const Vector3& positionA,
                                 const Quaternion& rotationA, const Collider& colliderB,
                                 const Vector3& positionB, const Quaternion& rotationB,
                                 Vector3& direction, float& distance) {
    // No sync here: both poses come from the arguments, and the shapes are built on the spot, so
    // neither collider has to be in the world.
    PhysicsWorld& physics = PhysicsWorld::Current();
    const PlacedShape a = Place(colliderA, positionA, rotationA);
    const PlacedShape b = Place(colliderB, positionB, rotationB);
    if (!a.shape || !b.shape) {
        return false;
    }
    btVector3 dir;
    float depth = 0.0f;
    if (!physics.queries().ComputePenetration(*a.shape, a.pose, *b.shape, b.pose, &dir, &depth)) {
        return false;
    }
    // Written only after success, so the caller's values stay unchanged when the shapes are apart.
    direction = FromBt(dir);
    distance = depth;
    return true;
}

Vector3 Physics::ClosestPoint(const Vector3& point, const Collider& collider,
                              const Vector3& position, const Quaternion& rotation) {
    PhysicsWorld& physics = PhysicsWorld::Current();
    const PlacedShape placed = Place(collider, position, rotation);
    // With no shape there is nothing to measure to, and the input point comes back, the same
    // answer as for a point inside a solid.
    if (!placed.shape) {
        return point;
    }
    return FromBt(physics.queries().ClosestPoint(ToBt(point), *placed.shape, placed.pose));
}

}  // namespace engine
