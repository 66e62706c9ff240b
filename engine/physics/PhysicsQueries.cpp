/*
 * Answers ray casts, sphere sweeps, overlap, penetration and nearest-point questions about the
 * colliders of a PhysicsScene. Queries over the whole world run in stages: the broadphase yields
 * objects whose boxes may be touched, Accepts filters them by layer and trigger, and an exact test
 * decides. RaycastNearest keeps one best hit as it goes, while RaycastAll and Sweep collect a hit
 * per collider and sort by distance. Directions are brought to unit length before distances are
 * measured. RaycastNearest reuses candidates_ and the ray walks reuse rayNodes_ as working
 * storage, so even a const query changes the object.
 */
#include "engine/physics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/BroadphaseWalk.h"
#include "engine/physics/ContactManifold.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PrimitiveQueries.h"
#include "engine/physics/TriangleMeshGeometry.h"
#include "engine/physics/TriangleQueries.h"

namespace engine {

namespace {

// Queries are clipped to the bounds of what can be hit, so that an unbounded ray keeps the
// precision of a short one.
constexpr float kBoundsMargin = 1.0f;

// Boxes of the broadphase's tree nodes are taken this much larger by a ray's walk: a node
// passed over wrongly would lose a hit, one visited needlessly costs only its test.
constexpr float kNodeSlack = 1e-3f;

// Gathers whatever the broadphase reports, without filtering; OverlapSphere applies Accepts and
// the exact test afterwards. The list belongs to the caller and must outlive the collector.
class AabbCandidateCollector : public btBroadphaseAabbCallback {
public:
    explicit AabbCandidateCollector(std::vector<const btCollisionObject*>* out) : out_(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out_->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    std::vector<const btCollisionObject*>* out_;
};

// Keeps the nearest hit that Bullet reports for one object. m_closestHitFraction starts at 1, and
// returning the reduced value lets Bullet drop what lies farther along the segment. Of two hits at
// the same fraction the first stays.
class NearestRayResult : public btCollisionWorld::RayResultCallback {
public:
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        if (result.m_hitFraction >= m_closestHitFraction) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        // hasHit looks at this pointer, so without the assignment RayAgainst would see a miss.
        m_collisionObject = result.m_collisionObject;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        triangle =
            result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return m_closestHitFraction;
    }

    btVector3 normal{0, 1, 0};
    int triangle = -1;
};

// Collects the first hit on each collider during one convex sweep, keyed by id. Until Sweep
// multiplies by the swept length, distance holds Bullet's fraction from 0 to 1. The scene is held
// by reference and must outlive the result.
class SweepResult : public btCollisionWorld::ConvexResultCallback {
public:
    SweepResult(const PhysicsScene& scene, std::uint32_t layerMask, bool hitTriggers)
        : scene_(scene), layerMask_(layerMask), hitTriggers_(hitTriggers) {}

    // Bullet asks this before the costly shape test. The base version is not called, so Bullet's
    // filter groups play no part and the layer mask decides.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const int id = scene_.ColliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (id < 0) {
            return false;
        }
        const SimCollider& c = scene_.collider(id);
        return ((layerMask_ >> c.layer) & 1u) != 0 && (hitTriggers_ || !c.isTrigger);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        const int id = scene_.ColliderOf(result.m_hitCollisionObject);
        auto it = hits.find(id);
        // A mesh can report several triangles; a later report replaces the stored one only when it
        // lies nearer.
        if (it == hits.end() || result.m_hitFraction < it->second.distance) {
            QueryHit hit;
            hit.collider = id;
            hit.distance = result.m_hitFraction;
            hit.point = result.m_hitPointLocal;
            hit.normal = normalInWorldSpace
                             ? result.m_hitNormalLocal
                             : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                   result.m_hitNormalLocal;
            if (result.m_localShapeInfo != nullptr &&
                scene_.collider(id).shape->kind() == ShapeKind::TriangleMesh) {
                hit.triangleIndex = result.m_localShapeInfo->m_triangleIndex;
            }
            hits[id] = hit;
        }
        // Keep the whole sweep open: every collider's first hit is wanted.
        return m_closestHitFraction;
    }

    std::map<int, QueryHit> hits;

private:
    const PhysicsScene& scene_;
    std::uint32_t layerMask_;
    bool hitTriggers_;
};

// Mesh hits carry the triangle and its texture coordinates, found in the unscaled mesh.
void FillMeshDetails(const SimCollider& c, QueryHit* hit) {
    const TriangleMeshGeometry* mesh = c.shape->mesh();
    // An index outside the mesh is reset to -1 and the barycentric and texture values are left
    // alone, so -1 tells a reader that they were not filled.
    if (mesh == nullptr || hit->triangleIndex < 0 || hit->triangleIndex >= mesh->triangleCount()) {
        hit->triangleIndex = -1;
        return;
    }
    // Triangles are stored unscaled, so the world point goes into the collider's frame and is
    // divided by the scale: 3 on an axis scaled by 2 becomes 1.5. An axis with scale 0 has no
    // inverse and gives 0, which avoids infinity or NaN.
    btVector3 local = c.worldPose.invXform(hit->point);
    const btVector3& s = c.shape->scale();
    for (int i = 0; i < 3; ++i) {
        local[i] = s[i] != 0.0f ? local[i] / s[i] : 0.0f;
    }
    btVector3 corners[3];
    mesh->Triangle(hit->triangleIndex, corners);
    hit->barycentric = primitive::Barycentric(local, corners[0], corners[1], corners[2]);
    mesh->TextureCoordsAt(hit->triangleIndex, local, &hit->uv, &hit->uv2);
}

// Keeps the nearest point over the triangles it is shown, which must be in the same frame as p_.
// Squared distances suffice for comparing, and bestDistance2 still at its maximum means that no
// triangle came by.
class NearestTriangle : public btTriangleCallback {
public:
    explicit NearestTriangle(const btVector3& p) : p_(p) {}
    void processTriangle(btVector3* t, int, int) override {
        primitive::TriangleFeature feature;
        const btVector3 q = primitive::ClosestPointOnTriangle(p_, t[0], t[1], t[2], &feature);
        const float d = (q - p_).length2();
        if (d < bestDistance2) {
            bestDistance2 = d;
            best = q;
        }
    }
    float bestDistance2 = std::numeric_limits<float>::max();
    btVector3 best{0, 0, 0};

private:
    btVector3 p_;
};

}  // namespace

// Shared filter of the world queries. A negative id stands for an object that is no collider and
// has to be caught before the lookup. The mask is tested by shifting: mask 8 takes layer 3, since
// 8 >> 3 is 1, and refuses layer 2, since 8 >> 2 is 2 with its lowest bit clear.
bool PhysicsQueries::Accepts(int collider, std::uint32_t layerMask, bool hitTriggers) const {
    if (collider < 0) {
        return false;
    }
    const SimCollider& c = scene_.collider(collider);
    return c.inWorld && ((layerMask >> c.layer) & 1u) != 0 && (hitTriggers || !c.isTrigger);
}

std::vector<int> PhysicsQueries::RayCandidates(const btVector3& origin, const btVector3& dir,
                                               float maxDistance, std::uint32_t layerMask,
                                               bool hitTriggers, float* clippedLength) const {
    std::vector<const btCollisionObject*> objects;
    if (!GatherRayCandidates(origin, dir, maxDistance, clippedLength, &objects)) {
        return {};
    }
    std::vector<int> ids;
    for (const btCollisionObject* object : objects) {
        const int id = scene_.ColliderOf(object);
        if (Accepts(id, layerMask, hitTriggers)) {
            ids.push_back(id);
        }
    }
    // Ascending ids give a fixed order whatever path the tree walk took, and make duplicates
    // adjacent for unique. RaycastAll relies on this order for hits at equal distance.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// Exact test of a ray against one collider, with dir of unit length so that distance is in world
// units. The shape's kind decides how distance and world-space normal are found, and the common
// end fills the record; on false, hit is untouched. A negative within sets no limit. With details
// false, a mesh's barycentric and texture values are left for the caller to fill.
bool PhysicsQueries::RayAgainst(int id, const btVector3& origin, const btVector3& dir,
                                float maxDistance, QueryHit* hit, float within,
                                bool details) const {
    const SimCollider& c = scene_.collider(id);
    const CollisionShape& shape = *c.shape;
    const btTransform& pose = c.worldPose;
    float distance = 0.0f;
    btVector3 normal;
    switch (shape.kind()) {
        case ShapeKind::Sphere:
            if (!primitive::RaySphere(origin, dir, pose.getOrigin(), shape.radius(), maxDistance,
                                      &distance, &normal)) {
                return false;
            }
            break;
        case ShapeKind::Box:
            // The ray is carried into the box's frame, where the faces lie along the axes. The
            // transpose of a rotation is its inverse, so it turns the direction without moving it,
            // and the normal found there is turned back below.
            if (!primitive::RayBox(pose.invXform(origin), pose.getBasis().transpose() * dir,
                                   shape.halfExtents(), maxDistance, &distance, &normal)) {
                return false;
            }
            normal = pose.getBasis() * normal;
            break;
        case ShapeKind::Capsule: {
            btVector3 p0;
            btVector3 p1;
            shape.CapsuleSegment(&p0, &p1);
            if (!primitive::RayCapsule(origin, dir, pose * p0, pose * p1, shape.radius(),
                                       maxDistance, &distance, &normal)) {
                return false;
            }
            break;
        }
        case ShapeKind::HeightField: {
            if (shape.heightField() == nullptr) {
                return false;
            }
            // A terrain is seldom turned: then its frame only moves the ray (the products with an
            // identity basis would give the same values).
            const bool turned = c.worldTurned;
            if (!triangles::RayHeightField(
                    *shape.heightField(), shape.scale(),
                    turned ? pose.invXform(origin) : origin - pose.getOrigin(),
                    turned ? pose.getBasis().transpose() * dir : dir, maxDistance, &distance,
                    &normal)) {
                return false;
            }
            if (turned) {
                normal = pose.getBasis() * normal;
            }
            break;
        }
        case ShapeKind::ConvexHull:
        case ShapeKind::TriangleMesh: {
            // A ray starting in or on a hull does not hit it. A sphere of radius 0 at the origin
            // asks just that: a depth of 0 or more means that the point is not outside.
            if (shape.kind() == ShapeKind::ConvexHull) {
                ContactManifold inside;
                Narrowphase::SphereAgainst(origin, 0.0f, shape, pose, 0.0f, scene_.world(),
                                           &inside);
                if (inside.count() > 0 && inside.MaxDepth() >= 0.0f) {
                    return false;
                }
            }
            // Bullet's shape is placed by its object's transform rather than by worldPose, as the
            // two can differ by the shape's bulletOffset.
            const btTransform& frame = c.object->getWorldTransform();
            btVector3 lo;
            btVector3 hi;
            shape.bullet()->getAabb(frame, lo, hi);
            // A flat mesh can have bounds without thickness, and the margin leaves the clipped
            // segment some length on either side of its surface.
            const btVector3 margin(0.01f, 0.01f, 0.01f);
            float t0 = 0.0f;
            float t1 = 0.0f;
            if (!primitive::ClipRayToBox(origin, dir, lo - margin, hi + margin, maxDistance, &t0,
                                         &t1)) {
                return false;
            }
            if (within >= 0.0f && t0 > within) {
                return false;  // every hit in these bounds lies beyond the nearest one found
            }
            // Testing just the stretch between t0 and t1 keeps an endless ray short and finite.
            // The fraction found is along that stretch: t0 = 10, t1 = 14 and fraction 0.25 give
            // distance 11.
            btTransform from = btTransform::getIdentity();
            from.setOrigin(origin + dir * t0);
            btTransform to = btTransform::getIdentity();
            to.setOrigin(origin + dir * t1);
            if (triangles::MeshGridServes(shape)) {
                float fraction = 0.0f;
                int triangle = -1;
                if (!triangles::RayMesh(shape, frame, from.getOrigin(), to.getOrigin(), &fraction,
                                        &normal, &triangle)) {
                    return false;
                }
                distance = t0 + fraction * (t1 - t0);
                hit->triangleIndex = triangle;
                break;
            }
            NearestRayResult result;
            result.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
            btCollisionWorld::rayTestSingle(from, to, c.object.get(), shape.bullet(), frame,
                                            result);
            if (!result.hasHit()) {
                return false;
            }
            distance = t0 + result.m_closestHitFraction * (t1 - t0);
            normal = result.normal;
            hit->triangleIndex = shape.kind() == ShapeKind::TriangleMesh ? result.triangle : -1;
            break;
        }
    }
    hit->collider = id;
    hit->distance = distance;
    hit->point = origin + dir * distance;
    // A normal of length zero cannot be normalised, so straight up stands in for it.
    hit->normal = normal.length2() > 0.0f ? normal.normalized() : btVector3(0, 1, 0);
    if (shape.kind() != ShapeKind::TriangleMesh) {
        hit->triangleIndex = -1;
    } else if (details) {
        FillMeshDetails(c, hit);
    }
    return true;
}

bool PhysicsQueries::Raycast(const btVector3& origin, const btVector3& direction, float maxDistance,
                             std::uint32_t layerMask, bool hitTriggers, QueryHit* hit) const {
    return RaycastNearest(origin, direction, maxDistance, layerMask, hitTriggers, {}, hit);
}

bool PhysicsQueries::GatherRayCandidates(const btVector3& origin, const btVector3& dir,
                                         float maxDistance, float* clippedLength,
                                         std::vector<const btCollisionObject*>* out) const {
    // The list is not yet filtered by layer or trigger. clippedLength is measured from origin, not
    // from the point where the walk begins, and stays unset when the ray misses the world's bounds
    // and false is returned.
    out->clear();
    const auto found = [out](const btCollisionObject* object) { out->push_back(object); };
    if (dir.x() == 0.0f && dir.z() == 0.0f) {
        // Straight up or down: the nodes' own boxes bound the ray, so it needs no clip to the
        // world's box (no collider lies outside it, so nothing beyond it can be hit).
        *clippedLength = maxDistance;
        // dir.y() is 1 or -1 here. From height 5 downwards over 10 units the range is -5 to 5; an
        // endless ray gives an infinite bound.
        const float reach = dir.y() * maxDistance;
        const float low = dir.y() < 0.0f ? origin.y() + reach : origin.y();
        const float high = dir.y() < 0.0f ? origin.y() : origin.y() + reach;
        broadphase::ForEachAlongVertical(*scene_.world().getBroadphase(), origin.x(), origin.z(),
                                         low, high, kNodeSlack, &rayNodes_, found);
        return true;
    }
    btVector3 lo;
    btVector3 hi;
    scene_.world().getBroadphase()->getBroadphaseAabb(lo, hi);
    const btVector3 margin(kBoundsMargin, kBoundsMargin, kBoundsMargin);
    float t0 = 0.0f;
    float t1 = 0.0f;
    if (!primitive::ClipRayToBox(origin, dir, lo - margin, hi + margin, maxDistance, &t0, &t1)) {
        return false;
    }
    *clippedLength = t1;
    const btVector3 from = origin + dir * t0;
    btVector3 inverse;
    for (int i = 0; i < 3; ++i) {
        // A large finite value replaces the infinite inverse, since infinity times a zero offset
        // would be NaN in the box tests.
        inverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
    }
    // The walk starts at from, so its length is t1 - t0: with t0 = 20 and t1 = 50 it covers 30,
    // while clippedLength stays 50.
    broadphase::ForEachAlongSegment(*scene_.world().getBroadphase(), from, inverse, t1 - t0,
                                    kNodeSlack, &rayNodes_, found);
    return true;
}

// Goes through the candidates once, handing the best distance so far to RayAgainst so that hulls
// and meshes whose bounds begin farther away are skipped before their triangles are tested. A null
// hit asks only whether there is one.
bool PhysicsQueries::RaycastNearest(const btVector3& origin, const btVector3& direction,
                                    float maxDistance, std::uint32_t layerMask, bool hitTriggers,
                                    const std::function<bool(int collider)>& accept,
                                    QueryHit* hit) const {
    const float length = direction.length();
    // Written as negated comparisons so that NaN fails too. An infinite maxDistance is allowed, an
    // infinite direction is not.
    if (!(length > 0.0f) || !(maxDistance >= 0.0f) || !std::isfinite(length)) {
        return false;
    }
    if (candidatesInUse_) {
        // Asked from inside another query's accept: that query's candidates stay untouched.
        PhysicsQueries nested(scene_);
        return nested.RaycastNearest(origin, direction, maxDistance, layerMask, hitTriggers, accept,
                                     hit);
    }
    const btVector3 dir = direction / length;
    float clipped = 0.0f;
    if (!GatherRayCandidates(origin, dir, maxDistance, &clipped, &candidates_)) {
        return false;
    }
    // accept is caller code and may start another ray cast on this object, which would overwrite
    // candidates_ during the loop; the flag sends such a call to a separate PhysicsQueries. It is
    // lowered on an exception as well, or later casts would keep taking that detour.
    candidatesInUse_ = true;
    QueryHit best;
    bool found = false;
    try {
        for (const btCollisionObject* object : candidates_) {
            const int id = scene_.ColliderOf(object);
            // accept comes last, so the caller's function sees only colliders that passed the
            // layer and trigger filter. A repeat of the current best is skipped, as it can bring
            // nothing new.
            if (!Accepts(id, layerMask, hitTriggers) || (found && id == best.collider) ||
                (accept && !accept(id))) {
                continue;
            }
            QueryHit candidate;
            if (!RayAgainst(id, origin, dir, std::min(maxDistance, clipped), &candidate,
                            found ? best.distance : -1.0f, false)) {
                continue;
            }
            // At equal distance the lower id wins, so the answer does not depend on the order of
            // the tree walk and agrees with the order of RaycastAll.
            if (!found || candidate.distance < best.distance ||
                (candidate.distance == best.distance && id < best.collider)) {
                best = candidate;
                found = true;
            }
        }
    } catch (...) {
        candidatesInUse_ = false;
        throw;
    }
    candidatesInUse_ = false;
    if (!found) {
        return false;
    }
    // Barycentric and texture values are worked out once, for the winner, rather than for each
    // candidate that was best for a while.
    if (hit != nullptr) {
        const SimCollider& c = scene_.collider(best.collider);
        if (c.shape->kind() == ShapeKind::TriangleMesh) {
            FillMeshDetails(c, &best);
        }
        *hit = best;
    }
    return true;
}

std::vector<QueryHit> PhysicsQueries::RaycastAll(const btVector3& origin,
                                                 const btVector3& direction, float maxDistance,
                                                 std::uint32_t layerMask, bool hitTriggers) const {
    std::vector<QueryHit> hits;
    const float length = direction.length();
    if (!(length > 0.0f) || !(maxDistance >= 0.0f) || !std::isfinite(length)) {
        return hits;
    }
    const btVector3 dir = direction / length;
    float clipped = 0.0f;
    for (int id : RayCandidates(origin, dir, maxDistance, layerMask, hitTriggers, &clipped)) {
        QueryHit hit;
        if (RayAgainst(id, origin, dir, std::min(maxDistance, clipped), &hit)) {
            hits.push_back(hit);
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const QueryHit& a, const QueryHit& b) { return a.distance < b.distance; });
    return hits;
}

// Tests one known collider, so layers and triggers play no part and the broadphase is not asked.
// The id is checked for being alive before its record is read.
bool PhysicsQueries::RaycastCollider(int collider, const btVector3& origin,
                                     const btVector3& direction, float maxDistance,
                                     QueryHit* hit) const {
    const float length = direction.length();
    if (!(length > 0.0f) || !(maxDistance >= 0.0f) || !scene_.ColliderAlive(collider) ||
        !scene_.collider(collider).inWorld) {
        return false;
    }
    QueryHit found;
    if (!RayAgainst(collider, origin, direction / length, maxDistance, &found)) {
        return false;
    }
    if (hit != nullptr) {
        *hit = found;
    }
    return true;
}

// Moves a sphere along the direction and returns one hit per collider, nearest first, or just the
// nearest when all is false. distance is how far the centre travels, not how far away the touched
// point is.
std::vector<QueryHit> PhysicsQueries::Sweep(const btVector3& origin, float radius,
                                            const btVector3& direction, float maxDistance,
                                            std::uint32_t layerMask, bool hitTriggers,
                                            bool all) const {
    std::vector<QueryHit> hits;
    const float length = direction.length();
    if (!(length > 0.0f) || !(maxDistance >= 0.0f) || !(radius >= 0.0f)) {
        return hits;
    }
    const btVector3 dir = direction / length;
    btVector3 lo;
    btVector3 hi;
    scene_.world().getBroadphase()->getBroadphaseAabb(lo, hi);
    // The sphere's centre may pass outside the bounds by its radius and still touch something, so
    // a radius of 2 widens them by 3 on each side.
    const float grow = kBoundsMargin + radius;
    float t0 = 0.0f;
    float t1 = 0.0f;
    if (!primitive::ClipRayToBox(origin, dir, lo - btVector3(grow, grow, grow),
                                 hi + btVector3(grow, grow, grow), maxDistance, &t0, &t1)) {
        return hits;
    }
    // The sweep starts at the origin even when the bounds begin later, so fractions stay simple.
    const float span = t1;
    if (span <= 0.0f) {
        return hits;
    }
    btSphereShape sphere(radius);
    btTransform from = btTransform::getIdentity();
    from.setOrigin(origin);
    btTransform to = btTransform::getIdentity();
    to.setOrigin(origin + dir * span);
    SweepResult result(scene_, layerMask, hitTriggers);
    scene_.world().convexSweepTest(&sphere, from, to, result);
    for (auto& [id, hit] : result.hits) {
        if (id < 0 || !Accepts(id, layerMask, hitTriggers)) {
            continue;
        }
        // A collider the sphere already overlaps at its start is not hit by the sweep.
        const SimCollider& c = scene_.collider(id);
        ContactManifold start;
        Narrowphase::SphereAgainst(origin, radius, *c.shape, c.worldPose, 0.0f, scene_.world(),
                                   &start);
        // The depth must be above 0 to count as overlap, so a collider merely touched at the start
        // can still be hit.
        if (start.count() > 0 && start.MaxDepth() > 0.0f) {
            continue;
        }
        // Bullet's fraction refers to the whole span: 0.25 of 40 units is 10.
        hit.distance *= span;
        hit.normal = hit.normal.length2() > 0.0f ? hit.normal.normalized() : -dir;
        if (c.shape->kind() == ShapeKind::TriangleMesh) {
            FillMeshDetails(c, &hit);
        }
        hits.push_back(hit);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const QueryHit& a, const QueryHit& b) { return a.distance < b.distance; });
    // The cut to one comes last, because the nearest sweep result may be a collider overlapped at
    // the start and dropped above. Stopping the sweep at its first hit would then lose the real
    // one.
    if (!all && hits.size() > 1) {
        hits.resize(1);
    }
    return hits;
}

bool PhysicsQueries::SphereCast(const btVector3& origin, float radius, const btVector3& direction,
                                float maxDistance, std::uint32_t layerMask, bool hitTriggers,
                                QueryHit* hit) const {
    std::vector<QueryHit> hits =
        Sweep(origin, radius, direction, maxDistance, layerMask, hitTriggers, false);
    if (hits.empty()) {
        return false;
    }
    if (hit != nullptr) {
        *hit = hits.front();
    }
    return true;
}

std::vector<QueryHit> PhysicsQueries::SphereCastAll(const btVector3& origin, float radius,
                                                    const btVector3& direction, float maxDistance,
                                                    std::uint32_t layerMask,
                                                    bool hitTriggers) const {
    return Sweep(origin, radius, direction, maxDistance, layerMask, hitTriggers, true);
}

// The broadphase compares a cube around the sphere with the colliders' boxes, which lets in too
// many near the corners; SphereAgainst then decides. Touching counts as overlap here, unlike at
// the start of a sweep, and radius 0 asks about a single point.
std::vector<int> PhysicsQueries::OverlapSphere(const btVector3& center, float radius,
                                               std::uint32_t layerMask, bool hitTriggers) const {
    std::vector<int> ids;
    if (!(radius >= 0.0f)) {
        return ids;
    }
    std::vector<const btCollisionObject*> objects;
    AabbCandidateCollector collector(&objects);
    const btVector3 extent(radius, radius, radius);
    scene_.world().getBroadphase()->aabbTest(center - extent, center + extent, collector);
    for (const btCollisionObject* object : objects) {
        const int id = scene_.ColliderOf(object);
        if (!Accepts(id, layerMask, hitTriggers)) {
            continue;
        }
        const SimCollider& c = scene_.collider(id);
        ContactManifold overlap;
        Narrowphase::SphereAgainst(center, radius, *c.shape, c.worldPose, 0.0f, scene_.world(),
                                   &overlap);
        if (overlap.count() > 0 && overlap.MaxDepth() >= 0.0f) {
            ids.push_back(id);
        }
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

bool PhysicsQueries::ComputePenetration(const CollisionShape& a, const btTransform& poseA,
                                        const CollisionShape& b, const btTransform& poseB,
                                        btVector3* direction, float* distance) const {
    ContactManifold contacts;
    Narrowphase::Collide(a, poseA, b, poseB, 0.0f, scene_.world(), &contacts);
    // Touching at depth 0 is no penetration, and the outputs are then left unwritten. Contact
    // normals point from b towards a, so a moves out along the normal as it stands.
    if (contacts.count() == 0 || contacts.MaxDepth() <= 0.0f) {
        return false;
    }
    *direction = contacts[0].normal;
    *distance = contacts[0].depth;
    return true;
}

// For the solid kinds a point inside comes back unchanged; meshes and height fields are treated as
// surfaces, so a point below a terrain is still taken to the nearest triangle.
btVector3 PhysicsQueries::ClosestPoint(const btVector3& p, const CollisionShape& shape,
                                       const btTransform& pose) const {
    switch (shape.kind()) {
        case ShapeKind::Sphere: {
            const btVector3 d = p - pose.getOrigin();
            const float len = d.length();
            // Beyond the radius the offset is shortened to it: radius 2 and length 5 scale by 0.4.
            // The inside test also keeps a length of 0 away from the division.
            return len <= shape.radius() ? p : pose.getOrigin() + d * (shape.radius() / len);
        }
        case ShapeKind::Box:
            return pose * primitive::ClosestPointOnBox(pose.invXform(p), shape.halfExtents());
        case ShapeKind::Capsule: {
            btVector3 p0;
            btVector3 p1;
            shape.CapsuleSegment(&p0, &p1);
            // A capsule is a sphere moved along a segment, so the nearest segment point takes the
            // place of the centre.
            const btVector3 q = primitive::ClosestPointOnSegment(p, pose * p0, pose * p1);
            const btVector3 d = p - q;
            const float len = d.length();
            return len <= shape.radius() ? p : q + d * (shape.radius() / len);
        }
        case ShapeKind::ConvexHull: {
            ContactManifold contacts;
            // A point-sized sphere with a gap of 1e9 finds a contact at practically any distance.
            // Depth is negative across a gap, so 0 or more means that the point is in or on the
            // hull.
            Narrowphase::SphereAgainst(p, 0.0f, shape, pose, 1e9f, scene_.world(), &contacts);
            if (contacts.count() == 0 || contacts.MaxDepth() >= 0.0f) {
                return p;
            }
            return contacts[0].point;
        }
        case ShapeKind::TriangleMesh:
        case ShapeKind::HeightField: {
            // Grow the search box until it holds a triangle nearer than its own half size.
            const btTransform frame = pose * shape.bulletOffset();
            const btVector3 local = frame.invXform(p);
            btVector3 lo;
            btVector3 hi;
            shape.bullet()->getAabb(btTransform::getIdentity(), lo, hi);
            // The diagonal of the bounds plus the distance to their centre: a search box with a
            // half size above this covers the whole shape, so the loop ends even when there is no
            // triangle to find.
            const float limit = (hi - lo).length() + (local - (lo + hi) * 0.5f).length();
            for (float reach = 1.0f;; reach *= 4.0f) {
                // Reach grows 1, 4, 16 and so on. A triangle found beyond reach is not final: with
                // reach 1 a corner of the box is about 1.73 away, while a nearer triangle at 1.2
                // along an axis lies outside it. A triangle 3 away is accepted at reach 4, as 9 <=
                // 16.
                NearestTriangle nearest(local);
                const btVector3 extent(reach, reach, reach);
                triangles::ForEachIn(shape, local - extent, local + extent, &nearest);
                if (nearest.bestDistance2 <= reach * reach || reach > limit) {
                    return nearest.bestDistance2 == std::numeric_limits<float>::max()
                               ? p
                               : frame * nearest.best;
                }
            }
        }
    }
    return p;
}

}  // namespace engine
