#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class btCollisionObject;
struct btDbvtNode;

#include "engine/physics/QueryHit.h"

namespace engine {

class CollisionShape;
class PhysicsScene;

// Ray, sweep, overlap, penetration and closest-point queries over a scene's enabled colliders.
// Conventions: a ray does not hit the back faces of meshes, a ray or sweep that starts inside a
// solid does not hit it, and triggers are hit only when asked. layerMask bit n selects layer n.
class PhysicsQueries {
public:
    explicit PhysicsQueries(PhysicsScene& scene) : scene_(scene) {}

    // direction need not be unit length (a zero one finds nothing); maxDistance may be infinite.
    bool Raycast(const btVector3& origin, const btVector3& direction, float maxDistance,
                 std::uint32_t layerMask, bool hitTriggers, QueryHit* hit) const;
    // The nearest hit on a collider that accept takes (every one when accept is empty); equal
    // distances go to the lower collider, as RaycastAll orders them. No list of hits is built and
    // the mesh details (triangle, texture coordinates) are found for the returned hit only.
    bool RaycastNearest(const btVector3& origin, const btVector3& direction, float maxDistance,
                        std::uint32_t layerMask, bool hitTriggers,
                        const std::function<bool(int collider)>& accept, QueryHit* hit) const;
    // One hit per collider, nearest first.
    std::vector<QueryHit> RaycastAll(const btVector3& origin, const btVector3& direction,
                                     float maxDistance, std::uint32_t layerMask,
                                     bool hitTriggers) const;
    bool SphereCast(const btVector3& origin, float radius, const btVector3& direction,
                    float maxDistance, std::uint32_t layerMask, bool hitTriggers,
                    QueryHit* hit) const;
    std::vector<QueryHit> SphereCastAll(const btVector3& origin, float radius,
                                        const btVector3& direction, float maxDistance,
                                        std::uint32_t layerMask, bool hitTriggers) const;
    // A ray against one collider only, whatever its layer or trigger flag.
    bool RaycastCollider(int collider, const btVector3& origin, const btVector3& direction,
                         float maxDistance, QueryHit* hit) const;
    // Colliders overlapping the sphere, in collider order.
    std::vector<int> OverlapSphere(const btVector3& center, float radius, std::uint32_t layerMask,
                                   bool hitTriggers) const;

    // Whether A at poseA overlaps B at poseB; if so, the unit direction to move A along and the
    // distance that separates them.
    bool ComputePenetration(const CollisionShape& a, const btTransform& poseA,
                            const CollisionShape& b, const btTransform& poseB, btVector3* direction,
                            float* distance) const;
    // The point of the shape nearest to p; p itself when it lies inside a solid shape.
    btVector3 ClosestPoint(const btVector3& p, const CollisionShape& shape,
                           const btTransform& pose) const;

private:
    bool Accepts(int collider, std::uint32_t layerMask, bool hitTriggers) const;
    // within: a collider whose bounds the ray enters farther than this is passed over unread;
    // details: whether a mesh hit gets its triangle's texture coordinates.
    bool RayAgainst(int collider, const btVector3& origin, const btVector3& dir, float maxDistance,
                    QueryHit* hit, float within = -1.0f, bool details = true) const;
    // The broadphase's candidates along the ray into *out; false, or no candidate, when the ray
    // misses the bounds of everything.
    bool GatherRayCandidates(const btVector3& origin, const btVector3& dir, float maxDistance,
                             float* clippedLength,
                             std::vector<const btCollisionObject*>* out) const;
    std::vector<int> RayCandidates(const btVector3& origin, const btVector3& dir, float maxDistance,
                                   std::uint32_t layerMask, bool hitTriggers,
                                   float* clippedLength) const;
    std::vector<QueryHit> Sweep(const btVector3& origin, float radius, const btVector3& dir,
                                float maxDistance, std::uint32_t layerMask, bool hitTriggers,
                                bool all) const;

    PhysicsScene& scene_;
    // Scratch storage of the closest-hit query, kept between calls so that a steady query does
    // not allocate; a query made from inside another's accept uses storage of its own.
    mutable std::vector<const btCollisionObject*> candidates_;
    mutable bool candidatesInUse_ = false;
    // The broadphase tree nodes a ray's walk has still to visit (kept, as above).
    mutable std::vector<const btDbvtNode*> rayNodes_;
};

}  // namespace engine
