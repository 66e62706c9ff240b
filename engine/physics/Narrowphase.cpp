/*
 * Finds the contacts between two posed shapes and adds them to a manifold, each as a point on B, a
 * normal from B towards A and a depth that is negative across a gap. Collide puts the simpler
 * shape first and picks a routine by kind. Spheres and capsule ends are solved directly against
 * round shapes, boxes and triangles; boxes and hulls have their corners tested against box faces
 * or triangles. Generic hands a pair to Bullet, for hulls met by spheres, for normals to start
 * from and where the direct tests find nothing. Triangle queries share scratch vectors per thread,
 * so one must finish before the next begins.
 */
#include "engine/physics/Narrowphase.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include "engine/physics/CollisionShape.h"
#include "engine/physics/ContactManifold.h"
#include "engine/physics/PrimitiveQueries.h"
#include "engine/physics/TriangleQueries.h"

namespace engine {

namespace {

using primitive::TriangleFeature;

// Serves both as a length and as a doubled triangle area: at or below it a vector is too short to
// give a direction.
constexpr float kTiny = 1e-7f;

// Contact of two round surfaces, each given by a centre and a radius; for a capsule the centre is
// the nearest point of its axis. Radii of 0.5 and 0.5 with centres 0.9 apart give depth 0.1. With
// maxGap 0.02, centres 1.01 apart still give a contact of depth -0.01, while 1.03 apart give none.
void AddRound(const btVector3& centerA, float radiusA, const btVector3& closestOnB, float radiusB,
              const btVector3& fallbackNormal, float maxGap, ContactManifold* out) {
    const btVector3 d = centerA - closestOnB;
    const float dist = d.length();
    const float depth = radiusA + radiusB - dist;
    if (depth <= -maxGap) {
        return;
    }
    // Coinciding centres have no direction between them, and dividing by their distance would give
    // no usable normal, so the caller supplies one.
    const btVector3 n = dist > kTiny ? d / dist : fallbackNormal;
    out->Add({closestOnB + n * radiusB, n, depth});
}

// A triangle near the sphere, in the triangle source's local frame.
struct Candidate {
    btVector3 v[3];
    btVector3 faceNormal;
    btVector3 closest;
    // Which part of the triangle `closest` lies on: the face, an edge or a corner. It decides
    // later whether the contact is kept and which normal it gets.
    TriangleFeature feature;
    float distance;
};

// Keeps the triangles whose closest point is nearer to the centre than `reach`, with what the
// later tests need to compare them with each other.
class CandidateCollector : public btTriangleCallback {
public:
    // Collects into `out`, which it empties first: the caller's storage is kept across steps.
    CandidateCollector(const btVector3& center, float reach, std::vector<Candidate>* out)
        : candidates(*out), center_(center), reach_(reach) {
        candidates.clear();
    }

    void processTriangle(btVector3* triangle, int, int) override {
        // The cross product's length is twice the triangle's area. A sliver without area has no
        // normal and is dropped; for the rest the same length serves to normalize below.
        const btVector3 n = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]);
        const float area2 = n.length();
        if (area2 <= kTiny) {
            return;
        }
        Candidate c;
        c.closest = primitive::ClosestPointOnTriangle(center_, triangle[0], triangle[1],
                                                      triangle[2], &c.feature);
        c.distance = (center_ - c.closest).length();
        // Exactly at reach counts as out, in line with AddRound, where a gap equal to maxGap gives
        // no contact.
        if (c.distance >= reach_) {
            return;
        }
        c.v[0] = triangle[0];
        c.v[1] = triangle[1];
        c.v[2] = triangle[2];
        // Follows the winding and may point away from the sphere; SphereAgainstTriangles turns it
        // where it uses it.
        c.faceNormal = n / area2;
        candidates.push_back(c);
    }

    std::vector<Candidate>& candidates;

private:
    btVector3 center_;
    float reach_;
};

// A triangle in the mesh's local frame with its unit normal by winding, for the corner tests of
// boxes and hulls.
struct Triangle {
    btVector3 v[3];
    btVector3 normal;
};

// Unlike CandidateCollector it tests no distance: what the box query delivers is kept, apart from
// triangles without area.
class TriangleCollector : public btTriangleCallback {
public:
    explicit TriangleCollector(std::vector<Triangle>* out) : triangles(*out) { triangles.clear(); }
    void processTriangle(btVector3* t, int, int) override {
        const btVector3 n = (t[1] - t[0]).cross(t[2] - t[0]);
        const float length = n.length();
        if (length > kTiny) {
            triangles.push_back({{t[0], t[1], t[2]}, n / length});
        }
    }
    std::vector<Triangle>& triangles;
};

// Scratch storage of the contact queries, kept so that a steady step does not allocate. Each
// thread has its own; the queries do not nest.
std::vector<Candidate>& CandidateScratch() {
    thread_local std::vector<Candidate> candidates;
    return candidates;
}
std::vector<Triangle>& TriangleScratch() {
    thread_local std::vector<Triangle> triangles;
    return triangles;
}

// Exact comparison: corners a rounding apart count as different, so an edge between such triangles
// is not seen as shared.
bool HasVertex(const Candidate& c, const btVector3& p) {
    return c.v[0] == p || c.v[1] == p || c.v[2] == p;
}

// An edge is interior when another triangle near the sphere has both of its corners. Any such
// neighbour is near enough: it contains the closest point itself.
bool EdgeShared(const std::vector<Candidate>& all, size_t self, const btVector3& p,
                const btVector3& q) {
    for (size_t i = 0; i < all.size(); ++i) {
        // Without the test on `self` a triangle would find its own edge and every edge would pass
        // as shared.
        if (i != self && HasVertex(all[i], p) && HasVertex(all[i], q)) {
            return true;
        }
    }
    return false;
}

// Tells whether the closest point lies inside the surface rather than on its border. If so the
// contact takes the face normal, since the direction to the sphere's centre can lean sideways at a
// seam.
bool OnInteriorFeature(const std::vector<Candidate>& all, size_t self) {
    const Candidate& c = all[self];
    switch (c.feature) {
        case TriangleFeature::Face:
            return true;
        case TriangleFeature::EdgeAB:
            return EdgeShared(all, self, c.v[0], c.v[1]);
        case TriangleFeature::EdgeBC:
            return EdgeShared(all, self, c.v[1], c.v[2]);
        case TriangleFeature::EdgeCA:
            return EdgeShared(all, self, c.v[2], c.v[0]);
        // Two edges meet in a corner and both must be shared. With one of them open the corner
        // lies on the mesh's border and is treated as an obstacle.
        case TriangleFeature::VertexA:
            return EdgeShared(all, self, c.v[0], c.v[1]) && EdgeShared(all, self, c.v[2], c.v[0]);
        case TriangleFeature::VertexB:
            return EdgeShared(all, self, c.v[0], c.v[1]) && EdgeShared(all, self, c.v[1], c.v[2]);
        case TriangleFeature::VertexC:
            return EdgeShared(all, self, c.v[1], c.v[2]) && EdgeShared(all, self, c.v[2], c.v[0]);
    }
    return false;
}

// The sphere's centre lies over the face of another near triangle whose plane holds this
// triangle's closest point, so the sphere rests on that face and this triangle's edge or corner is
// no obstacle: that face's contact says all. Where neighbours meet in one plane without sharing
// corners (a long edge beside two short ones), the edge test above cannot see that the edge is
// interior; where a wall falls away from the face (a cup's rim), the edge is shared, so interior
// by that test, but convex. A sphere sunk into the plane by a step of gravity would meet either
// as a kerb and stop. Across a fold the face must be the nearer beyond rounding: a centre right
// over the fold touches both sides alike.
bool OverNeighbourFace(const std::vector<Candidate>& all, size_t self) {
    // About a quarter of a degree between the normals. The absolute value taken below lets
    // triangles of opposite winding count as coplanar too.
    constexpr float kParallel = 0.99999f;
    constexpr float kPlaneTolerance = 1e-4f;
    constexpr float kNearer = 1e-6f;
    const Candidate& c = all[self];
    for (size_t i = 0; i < all.size(); ++i) {
        const Candidate& face = all[i];
        // A triangle closest at its own edge or corner does not have the centre over it, so it
        // cannot speak for its neighbour.
        if (i == self || face.feature != TriangleFeature::Face) {
            continue;
        }
        const bool coplanar = std::fabs(face.faceNormal.dot(c.faceNormal)) >= kParallel;
        // With the centre 0.04 above a green and 0.03 sideways from a cup's rim, the face is 0.04
        // away and the wall's edge 0.05. The face is nearer, so the wall goes on to the plane
        // test, passes it and is dropped.
        if (!coplanar && face.distance >= c.distance - kNearer) {
            continue;
        }
        // Parallel normals alone do not suffice: the top of a step 0.01 higher is parallel too,
        // but its closest point lies 0.01 off this plane and it keeps its contact.
        if (std::fabs((c.closest - face.closest).dot(face.faceNormal)) <= kPlaneTolerance) {
            return true;
        }
    }
    return false;
}

// Passes Bullet's contact points on to a manifold. The address of the first object, held in `a_`,
// tells which side of each point is A.
class PairResult : public btCollisionWorld::ContactResultCallback {
public:
    PairResult(const btCollisionObject* a, ContactManifold* out) : a_(a), out_(out) {}

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet may report the pair in either order. Its normal points from its second object to
        // its first, so when A comes second the normal is reversed and the point on B is the one
        // Bullet keeps for its first object.
        const bool aFirst = first->getCollisionObject() == a_;
        const btVector3 n = aFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        const btVector3 onB = aFirst ? cp.m_positionWorldOnB : cp.m_positionWorldOnA;
        // Bullet's distance is negative in overlap, the manifold's depth positive: a distance of
        // -0.02 becomes a depth of 0.02.
        out_->Add({onB, n, -cp.getDistance()});
        return 0;
    }

private:
    const btCollisionObject* a_;
    ContactManifold* out_;
};

}  // namespace

void Narrowphase::Collide(const CollisionShape& a, const btTransform& poseA,
                          const CollisionShape& b, const btTransform& poseB, float maxGap,
                          btCollisionWorld& world, ContactManifold* out) {
    const bool aRound = a.kind() == ShapeKind::Sphere || a.kind() == ShapeKind::Capsule;
    // Put the simpler shape first: sphere, then capsule, then other convex shapes.
    const bool swap = (b.kind() == ShapeKind::Sphere && a.kind() != ShapeKind::Sphere) ||
                      (b.kind() == ShapeKind::Capsule && !aRound) || (!a.convex() && b.convex());
    if (swap) {
        // A manifold of its own, so that Flip leaves alone the contacts already in `out`.
        ContactManifold flipped;
        Collide(b, poseB, a, poseA, maxGap, world, &flipped);
        flipped.Flip();
        for (int i = 0; i < flipped.count(); ++i) {
            out->Add(flipped[i]);
        }
        return;
    }
    switch (a.kind()) {
        case ShapeKind::Sphere:
            SphereAgainst(poseA.getOrigin(), a.radius(), b, poseB, maxGap, world, out);
            return;
        case ShapeKind::Capsule: {
            // The end spheres give the resting contacts of a capsule lying on something; only
            // when neither touches is the middle asked.
            btVector3 p0;
            btVector3 p1;
            a.CapsuleSegment(&p0, &p1);
            SphereAgainst(poseA * p0, a.radius(), b, poseB, maxGap, world, out);
            SphereAgainst(poseA * p1, a.radius(), b, poseB, maxGap, world, out);
            if (out->count() == 0) {
                Generic(a, poseA, b, poseB, maxGap, world, out);
            }
            return;
        }
        default:
            break;
    }
    if (!b.convex()) {
        ConvexAgainstTriangles(a, poseA, b, poseB, maxGap, world, out);
        return;
    }
    ConvexAgainstConvex(a, poseA, b, poseB, maxGap, world, out);
}

void Narrowphase::ConvexAgainstConvex(const CollisionShape& a, const btTransform& poseA,
                                      const CollisionShape& b, const btTransform& poseB,
                                      float maxGap, btCollisionWorld& world, ContactManifold* out) {
    // Bullet gives one point per query, on which a box resting on a box rocks and, on a slope,
    // walks downhill. Against a box face, every corner that reaches the face is a point.
    ContactManifold deepest;
    // This result serves twice: its first normal picks the box face to test, and its points are
    // the answer if no corner qualifies.
    Generic(a, poseA, b, poseB, maxGap, world, &deepest);
    if (deepest.count() == 0) {
        return;
    }
    const btVector3 hint = deepest[0].normal;
    const auto cornered = [](const CollisionShape& s) {
        return s.kind() == ShapeKind::Box || s.kind() == ShapeKind::ConvexHull;
    };
    if (b.kind() == ShapeKind::Box && cornered(a) &&
        CornersOnBoxFace(a, poseA, b, poseB, hint, maxGap, out)) {
        return;
    }
    // The roles change, and with them the sign of the hint, which must point from the box to the
    // other shape. This catches a wide box A on a narrow box B: A's corners all miss B's face, but
    // B's corners lie on A's.
    if (a.kind() == ShapeKind::Box && cornered(b)) {
        ContactManifold flipped;
        if (CornersOnBoxFace(b, poseB, a, poseA, -hint, maxGap, &flipped)) {
            flipped.Flip();
            for (int i = 0; i < flipped.count(); ++i) {
                out->Add(flipped[i]);
            }
            return;
        }
    }
    // Reached by two hulls, by an edge or corner of a box in front, and where no corner lies over
    // the face.
    for (int i = 0; i < deepest.count(); ++i) {
        out->Add(deepest[i]);
    }
}

bool Narrowphase::CornersOnBoxFace(const CollisionShape& shape, const btTransform& pose,
                                   const CollisionShape& box, const btTransform& boxPose,
                                   const btVector3& hint, float maxGap, ContactManifold* out) {
    // The face the contact normal (from the box towards the shape) is closest to; an edge or a
    // corner of the box in front is left to the single point.
    constexpr float kFaceAlignment = 0.7f;
    // The transpose of a rotation is its inverse, so this takes the world normal into the box's
    // frame.
    const btVector3 localHint = boxPose.getBasis().transpose() * hint;
    const int axis = localHint.closestAxis();
    if (std::fabs(localHint[axis]) < kFaceAlignment) {
        return false;
    }
    const float side = localHint[axis] >= 0.0f ? 1.0f : -1.0f;
    btVector3 faceNormal(0, 0, 0);
    faceNormal[axis] = side;
    const btVector3 n = boxPose.getBasis() * faceNormal;
    const btVector3& h = box.halfExtents();
    const btTransform toBox = boxPose.inverse() * pose;
    std::vector<btVector3> corners;
    CornersOf(shape, &corners);
    bool found = false;
    for (const btVector3& corner : corners) {
        const btVector3 p = toBox * corner;
        // Signed height over the face, negative inside. With half extent 0.5, the lower face (side
        // -1) and a corner at -0.48, it is 0.48 - 0.5 = -0.02, a depth of 0.02.
        const float s = p[axis] * side - h[axis];
        // Twice the half extent is the box's full thickness; a corner beyond the opposite face is
        // not resting on this one.
        if (s >= maxGap || s < -2.0f * h[axis]) {
            continue;
        }
        bool onFace = true;
        for (int i = 0; i < 3; ++i) {
            // The small slack keeps the corners of equal boxes stacked flush, which lie right on
            // the rim of the face.
            if (i != axis && std::fabs(p[i]) > h[i] + 1e-5f) {
                onFace = false;
            }
        }
        if (!onFace) {
            continue;
        }
        btVector3 onSurface = p;
        onSurface[axis] = side * h[axis];
        out->Add({boxPose * onSurface, n, -s});
        found = true;
    }
    return found;
}

void Narrowphase::SphereAgainst(const btVector3& center, float radius, const CollisionShape& other,
                                const btTransform& otherPose, float maxGap, btCollisionWorld& world,
                                ContactManifold* out) {
    switch (other.kind()) {
        case ShapeKind::Sphere:
            AddRound(center, radius, otherPose.getOrigin(), other.radius(), btVector3(0, 1, 0),
                     maxGap, out);
            return;
        case ShapeKind::Capsule: {
            btVector3 p0;
            btVector3 p1;
            other.CapsuleSegment(&p0, &p1);
            const btVector3 closest =
                primitive::ClosestPointOnSegment(center, otherPose * p0, otherPose * p1);
            AddRound(center, radius, closest, other.radius(), otherPose.getBasis().getColumn(1),
                     maxGap, out);
            return;
        }
        case ShapeKind::Box: {
            // In the box's own frame its faces are aligned with the axes, and half extents
            // describe it fully.
            const btVector3 local = otherPose.invXform(center);
            const btVector3& h = other.halfExtents();
            const btVector3 closest = primitive::ClosestPointOnBox(local, h);
            // A centre outside has a closest point different from itself, and the normal runs from
            // that point to the centre.
            if (closest != local) {
                const btVector3 d = local - closest;
                const float dist = d.length();
                const float depth = radius - dist;
                if (depth > -maxGap) {
                    const btVector3 n = otherPose.getBasis() * (d / dist);
                    out->Add({otherPose * closest, n, depth});
                }
                return;
            }
            // Centre inside: leave through the nearest face.
            int axis = 0;
            // With half extents of 1 and the centre at (0.2, 0.9, 0) the gaps are 0.8, 0.1 and 1,
            // so y wins and the contact lies on the upper face. On a tie the earlier axis stays.
            float best = h.x() - std::fabs(local.x());
            for (int i = 1; i < 3; ++i) {
                const float gap = h[i] - std::fabs(local[i]);
                if (gap < best) {
                    best = gap;
                    axis = i;
                }
            }
            btVector3 nLocal(0, 0, 0);
            nLocal[axis] = local[axis] >= 0.0f ? 1.0f : -1.0f;
            btVector3 onFace = local;
            onFace[axis] = nLocal[axis] * h[axis];
            // The centre must first travel `best` to the face and then a full radius beyond it,
            // hence the sum.
            out->Add({otherPose * onFace, otherPose.getBasis() * nLocal, radius + best});
            return;
        }
        case ShapeKind::TriangleMesh:
        case ShapeKind::HeightField:
            SphereAgainstTriangles(center, radius, other, otherPose, maxGap, out);
            return;
        case ShapeKind::ConvexHull: {
            // Bullet needs a shape object for the sphere; this one must live until Generic
            // returns, as the collision object there refers to it.
            auto sphere = CollisionShape::Sphere(radius);
            btTransform pose = btTransform::getIdentity();
            pose.setOrigin(center);
            Generic(*sphere, pose, other, otherPose, maxGap, world, out);
            return;
        }
    }
}

void Narrowphase::SphereAgainstTriangles(const btVector3& center, float radius,
                                         const CollisionShape& other, const btTransform& otherPose,
                                         float maxGap, ContactManifold* out) {
    // The triangles come in the frame of the Bullet shape, which may be offset from the collider's
    // pose, so the centre is taken there and the results are taken back.
    const btTransform frame = otherPose * other.bulletOffset();
    const btVector3 local = frame.invXform(center);
    const float reach = radius + maxGap;
    const btVector3 extent(reach, reach, reach);
    CandidateCollector collector(local, reach, &CandidateScratch());
    triangles::ForEachIn(other, local - extent, local + extent, &collector);
    const std::vector<Candidate>& all = collector.candidates;
    for (size_t i = 0; i < all.size(); ++i) {
        const Candidate& c = all[i];
        // Applies to edges and corners alone; a triangle with the centre over its face keeps its
        // contact.
        if (c.feature != TriangleFeature::Face && OverNeighbourFace(all, i)) {
            continue;
        }
        btVector3 n;
        if (OnInteriorFeature(all, i)) {
            // Turned to the side the centre is on, so the triangle pushes the sphere out on that
            // side whichever way it is wound.
            const float side = (local - c.closest).dot(c.faceNormal);
            n = side < 0.0f ? -c.faceNormal : c.faceNormal;
        } else if (c.distance > kTiny) {
            // On an open edge the sphere can roll over the border, so the normal follows the line
            // from the closest point to the centre.
            n = (local - c.closest) / c.distance;
        } else {
            n = c.faceNormal;
        }
        out->Add({frame * c.closest, frame.getBasis() * n, radius - c.distance}, 2.0f * reach);
    }
}

void Narrowphase::ConvexAgainstTriangles(const CollisionShape& a, const btTransform& poseA,
                                         const CollisionShape& mesh, const btTransform& poseB,
                                         float maxGap, btCollisionWorld& world,
                                         ContactManifold* out) {
    // Corners of A that reach below a triangle's face get that face's normal. Only when no corner
    // does (an edge of A across a ridge) are the triangles asked through GJK.
    const btTransform frame = poseB * mesh.bulletOffset();
    const btTransform toLocal = frame.inverse() * poseA;
    std::vector<btVector3> corners;
    CornersOf(a, &corners);
    // An inverted box, so the first corner sets both ends.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 hi = -lo;
    for (btVector3& corner : corners) {
        corner = toLocal * corner;
        lo.setMin(corner);
        hi.setMax(corner);
    }
    const btVector3 center = toLocal.getOrigin();
    // The diagonal of A's bounds in the mesh's frame. It limits how far below a plane a corner may
    // lie and still count, since a triangle's plane runs on far beyond the triangle.
    const float size = (hi - lo).length();
    const btVector3 grow(maxGap, maxGap, maxGap);
    TriangleCollector near(&TriangleScratch());
    triangles::ForEachIn(mesh, lo - grow, hi + grow, &near);
    // `out` may already hold contacts, so success is judged by growth and not by the count itself.
    const int before = out->count();
    for (const Triangle& t : near.triangles) {
        btVector3 n = t.normal;
        // A's origin decides which side of the triangle it is on, whatever the winding, and
        // corners past the plane then get a negative `s`.
        if ((center - t.v[0]).dot(n) < 0.0f) {
            n = -n;
        }
        for (const btVector3& corner : corners) {
            const float s = (corner - t.v[0]).dot(n);
            if (s >= maxGap || s < -size) {
                continue;
            }
            // A corner at (0.2, -0.01, 0.2) over a floor at y = 0 has s = -0.01 and lands at (0.2,
            // 0, 0.2), with a depth of 0.01.
            const btVector3 onPlane = corner - n * s;
            const btVector3 w = primitive::Barycentric(onPlane, t.v[0], t.v[1], t.v[2]);
            // A negative weight means outside the triangle. The slack keeps a corner over a seam
            // from being missed by both neighbours, at the price that both may report it.
            if (w.x() < -1e-5f || w.y() < -1e-5f || w.z() < -1e-5f) {
                continue;
            }
            out->Add({frame * onPlane, frame.getBasis() * n, -s});
        }
    }
    if (out->count() > before) {
        return;
    }
    for (const Triangle& t : near.triangles) {
        btTriangleShape triangle(t.v[0], t.v[1], t.v[2]);
        // Bullet otherwise gives the triangle a margin, which would thicken it and move the
        // contact off its surface.
        triangle.setMargin(0.0f);
        btCollisionObject objectA;
        objectA.setCollisionShape(a.bullet());
        objectA.setWorldTransform(poseA * a.bulletOffset());
        btCollisionObject objectB;
        objectB.setCollisionShape(&triangle);
        // The corners are still in the mesh's local frame, so the mesh's frame is the triangle's
        // pose.
        objectB.setWorldTransform(frame);
        PairResult result(&objectA, out);
        result.m_closestDistanceThreshold = maxGap;
        world.contactPairTest(&objectA, &objectB, result);
    }
}

// Appends the corners in the shape's own frame without emptying `out`. A shape that is not a box
// must be a convex hull, as the cast below relies on it.
void Narrowphase::CornersOf(const CollisionShape& shape, std::vector<btVector3>* out) {
    if (shape.kind() == ShapeKind::Box) {
        const btVector3& h = shape.halfExtents();
        for (int i = 0; i < 8; ++i) {
            // The three bits of `i` choose the signs: 5 is binary 101 and gives (+x, -y, +z).
            out->emplace_back((i & 1) ? h.x() : -h.x(), (i & 2) ? h.y() : -h.y(),
                              (i & 4) ? h.z() : -h.z());
        }
        return;
    }
    const auto* hull = static_cast<const btConvexHullShape*>(shape.bullet());
    for (int i = 0; i < hull->getNumPoints(); ++i) {
        out->push_back(hull->getUnscaledPoints()[i]);
    }
}

void Narrowphase::Generic(const CollisionShape& a, const btTransform& poseA,
                          const CollisionShape& b, const btTransform& poseB, float maxGap,
                          btCollisionWorld& world, ContactManifold* out) {
    // Both objects are temporary and are not added to the world, which serves here just to run the
    // pair test.
    btCollisionObject objectA;
    objectA.setCollisionShape(a.bullet());
    objectA.setWorldTransform(poseA * a.bulletOffset());
    btCollisionObject objectB;
    objectB.setCollisionShape(b.bullet());
    objectB.setWorldTransform(poseB * b.bulletOffset());
    PairResult result(&objectA, out);
    // Lets Bullet report pairs that are still apart by up to maxGap; such points reach the
    // manifold with a negative depth.
    result.m_closestDistanceThreshold = maxGap;
    world.contactPairTest(&objectA, &objectB, result);
}

}  // namespace engine
