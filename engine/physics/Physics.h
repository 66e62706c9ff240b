#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Whether one query hits trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// The physics of the current world, as static calls. Queries see every collider and transform
// change made before them, skip colliders that are disabled or on inactive objects, do not hit
// the back faces of meshes, and do not hit a solid they start inside. Several hits come nearest
// first.
class Physics {
public:
    static constexpr int kAllLayers = -1;

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Off: the world is stepped only by Simulate, e.g. by a shot planner running ahead.
    static bool autoSimulation();
    static void SetAutoSimulation(bool automatic);
    static float bounceThreshold();
    static void SetBounceThreshold(float speed);
    static float defaultContactOffset();
    static void SetDefaultContactOffset(float offset);

    static void Simulate(float step);
    static void SyncTransforms();

    // What every query answers from. Two equal stamps mean that a query asked again gets the
    // same answer: no step, and no collider or transform made, moved, reshaped, switched or
    // re-layered, nor the trigger setting changed, in between.
    struct QueryStamp {
        std::uint64_t scene = 0;
        std::uint64_t transforms = 0;
        bool hitTriggers = true;
        bool operator==(const QueryStamp&) const = default;
    };
    static QueryStamp CurrentQueryStamp();

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = Mathf::Infinity, int layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                        float maxDistance = Mathf::Infinity, int layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                        int layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                        int layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest hit on a collider that accept takes: the first of RaycastAll's hits that it
    // takes, found without gathering or sorting the others.
    static bool RaycastNearest(
        const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
        int layerMask, const std::function<bool(const Collider&)>& accept,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
        int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Fills at most results.size() hits, nearest first; returns how many.
    static int RaycastNonAlloc(
        const Ray& ray, std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
        int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders the sphere overlaps at its start are not hits.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                           RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                           int layerMask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo,
                           float maxDistance = Mathf::Infinity, int layerMask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(
        const Vector3& origin, float radius, const Vector3& direction,
        float maxDistance = Mathf::Infinity, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(
        const Vector3& position, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Whether collider A, placed with its object at positionA/rotationA, overlaps B placed at
    // positionB/rotationB; if so, the unit direction to move A along and the distance that
    // separates them. Works on triggers and on colliders out of the physics world.
    static bool ComputePenetration(const Collider& colliderA, const Vector3& positionA,
                                   const Quaternion& rotationA, const Collider& colliderB,
                                   const Vector3& positionB, const Quaternion& rotationB,
                                   Vector3& direction, float& distance);
    // The point of the collider, placed with its object at position/rotation, nearest to point.
    static Vector3 ClosestPoint(const Vector3& point, const Collider& collider,
                                const Vector3& position, const Quaternion& rotation);
};

}  // namespace engine
