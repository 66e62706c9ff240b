#pragma once

#include <algorithm>
#include <cmath>
#include <utility>

#include <LinearMath/btVector3.h>

// Closed-form tests on spheres, boxes, capsules and triangles, used where an exact answer is
// cheaper and steadier than Bullet's iterative convex casts.
namespace engine::primitive {

// Which part of a triangle a closest point lies on.
enum class TriangleFeature { Face, EdgeAB, EdgeBC, EdgeCA, VertexA, VertexB, VertexC };

btVector3 ClosestPointOnSegment(const btVector3& p, const btVector3& a, const btVector3& b);

btVector3 ClosestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                                 const btVector3& c, TriangleFeature* feature);

// Closest point of an axis-aligned box centred on the origin; a point inside is its own answer.
btVector3 ClosestPointOnBox(const btVector3& p, const btVector3& halfExtents);

// Barycentric weights of p (assumed in the triangle's plane) for a, b and c.
btVector3 Barycentric(const btVector3& p, const btVector3& a, const btVector3& b,
                      const btVector3& c);

// Where a ray (dir need not be unit length) is inside the box [lo, hi] within maxDistance, as the
// span [*t0, *t1] of its parameter; false when it never is. Inline: every ray clips at least once.
inline bool ClipRayToBox(const btVector3& origin, const btVector3& dir, const btVector3& lo,
                         const btVector3& hi, float maxDistance, float* t0, float* t1) {
    float enter = 0.0f;
    float leave = maxDistance;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(dir[i]) < 1e-12f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) {
                return false;
            }
            continue;
        }
        float a = (lo[i] - origin[i]) / dir[i];
        float b = (hi[i] - origin[i]) / dir[i];
        if (a > b) {
            std::swap(a, b);
        }
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave) {
            return false;
        }
    }
    *t0 = enter;
    *t1 = leave;
    return true;
}

// Ray tests: dir is a unit vector, hits farther than maxDistance are ignored, and a ray that
// starts inside the solid does not hit it. On a hit, distance and the outward normal are set.
bool RaySphere(const btVector3& origin, const btVector3& dir, const btVector3& center, float radius,
               float maxDistance, float* distance, btVector3* normal);
bool RayBox(const btVector3& origin, const btVector3& dir, const btVector3& halfExtents,
            float maxDistance, float* distance, btVector3* normal);
bool RayCapsule(const btVector3& origin, const btVector3& dir, const btVector3& p0,
                const btVector3& p1, float radius, float maxDistance, float* distance,
                btVector3* normal);

}  // namespace engine::primitive
