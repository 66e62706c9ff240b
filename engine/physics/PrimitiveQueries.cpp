/*
 * Closest-point and ray tests in closed form, as free functions without state. The ray tests
 * expect a unit direction, so the distances they give are lengths. They report no hit for a ray
 * that starts inside the shape or on its surface, and write their outputs only when they return
 * true. Boxes are centred on the origin and given by half extents, so the caller brings the point
 * or ray into the box's frame first.
 */
#include "engine/physics/PrimitiveQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::primitive {

btVector3 ClosestPointOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const float len2 = ab.length2();
    // A segment of no length is a point; returning it avoids dividing by zero.
    if (len2 <= 0.0f) {
        return a;
    }
    // The projection as a fraction of the segment, held to its ends. From (0, 0, 0) to (4, 0, 0),
    // the point (5, 3, 0) gives 20 / 16 = 1.25, held to 1, which is b.
    const float t = std::clamp((p - a).dot(ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Also reports which feature the closest point lies on; feature is written unchecked, so it must
// not be null. The corner and edge tests come before the face, which is what remains when they all
// fail.
btVector3 ClosestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                                 const btVector3& c, TriangleFeature* feature) {
    // Voronoi-region walk over the vertices, edges and face.
    const btVector3 ab = b - a;
    const btVector3 ac = c - a;
    const btVector3 ap = p - a;
    const float d1 = ab.dot(ap);
    const float d2 = ac.dot(ap);
    if (d1 <= 0.0f && d2 <= 0.0f) {
        *feature = TriangleFeature::VertexA;
        return a;
    }
    const btVector3 bp = p - b;
    const float d3 = ab.dot(bp);
    const float d4 = ac.dot(bp);
    if (d3 >= 0.0f && d4 <= d3) {
        *feature = TriangleFeature::VertexB;
        return b;
    }
    // vc, and vb and va below, are the unscaled weights of the corners they are named after. One
    // that is not positive puts p on or beyond the opposite edge, here AB.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        *feature = TriangleFeature::EdgeAB;
        // d1 - d3 equals the squared length of ab, so the quotient is the fraction of the way from
        // a to b.
        return a + ab * (d1 / (d1 - d3));
    }
    const btVector3 cp = p - c;
    const float d5 = ab.dot(cp);
    const float d6 = ac.dot(cp);
    if (d6 >= 0.0f && d5 <= d6) {
        *feature = TriangleFeature::VertexC;
        return c;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        *feature = TriangleFeature::EdgeCA;
        return a + ac * (d2 / (d2 - d6));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        *feature = TriangleFeature::EdgeBC;
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // For a = (0, 0, 0), b = (4, 0, 0), c = (0, 4, 0) and p = (1, 1, 5), va, vb and vc are 128, 64
    // and 64. The weights of b and c are then 0.25 each, giving (1, 1, 0).
    const float denom = 1.0f / (va + vb + vc);
    *feature = TriangleFeature::Face;
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// A point inside the box comes back unchanged. The half extents must not be negative, as clamp
// needs its lower bound first.
btVector3 ClosestPointOnBox(const btVector3& p, const btVector3& h) {
    return btVector3(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()),
                     std::clamp(p.z(), -h.z(), h.z()));
}

// The weights of a, b and c in that order, adding up to 1. A point off the plane gets the weights
// of its projection onto it.
btVector3 Barycentric(const btVector3& p, const btVector3& a, const btVector3& b,
                      const btVector3& c) {
    const btVector3 v0 = b - a;
    const btVector3 v1 = c - a;
    const btVector3 v2 = p - a;
    const float d00 = v0.dot(v0);
    const float d01 = v0.dot(v1);
    const float d11 = v1.dot(v1);
    const float d20 = v2.dot(v0);
    const float d21 = v2.dot(v1);
    const float denom = d00 * d11 - d01 * d01;
    // The triangle has no area, so the weights have no solution; all of it goes to a.
    if (denom == 0.0f) {
        return btVector3(1, 0, 0);
    }
    const float v = (d11 * d20 - d01 * d21) / denom;
    const float w = (d00 * d21 - d01 * d20) / denom;
    return btVector3(1.0f - v - w, v, w);
}

bool RaySphere(const btVector3& origin, const btVector3& dir, const btVector3& center, float radius,
               float maxDistance, float* distance, btVector3* normal) {
    const btVector3 m = origin - center;
    const float c = m.length2() - radius * radius;
    if (c <= 0.0f) {
        return false;
    }
    const float b = m.dot(dir);
    // The start is outside and the ray heads away from the centre, so it cannot enter.
    if (b > 0.0f) {
        return false;
    }
    const float disc = b * b - c;
    if (disc < 0.0f) {
        return false;
    }
    // The nearer root is the entry. From (0, 0, -5) along +z to a unit sphere at the origin, b is
    // -5 and c is 24, so disc is 1 and t is 4.
    const float t = -b - std::sqrt(disc);
    if (t > maxDistance) {
        return false;
    }
    *distance = std::max(t, 0.0f);
    *normal = (origin + dir * *distance - center).normalized();
    return true;
}

// Narrows the range of distances at which the ray is between both faces of each axis; the last
// axis to raise the entry gives the normal. For h = (1, 1, 1), a ray from (-3, 0, 0) along +x
// enters at 2 with normal (-1, 0, 0).
bool RayBox(const btVector3& origin, const btVector3& dir, const btVector3& h, float maxDistance,
            float* distance, btVector3* normal) {
    if (std::fabs(origin.x()) <= h.x() && std::fabs(origin.y()) <= h.y() &&
        std::fabs(origin.z()) <= h.z()) {
        return false;
    }
    float tMin = 0.0f;
    float tMax = maxDistance;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would blow up, and the ray either lies between
        // them all along or misses the box.
        if (std::fabs(dir[i]) < 1e-12f) {
            if (origin[i] < -h[i] || origin[i] > h[i]) {
                return false;
            }
            continue;
        }
        const float inv = 1.0f / dir[i];
        float t1 = (-h[i] - origin[i]) * inv;
        float t2 = (h[i] - origin[i]) * inv;
        float s = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        if (t1 > tMin) {
            tMin = t1;
            axis = i;
            sign = s;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) {
            return false;
        }
    }
    // No axis moved the entry beyond zero, so there is no face to take a normal from.
    if (axis < 0) {
        return false;
    }
    *distance = tMin;
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    *normal = n;
    return true;
}

// Tests the cylinder's side and then both caps as whole spheres, and keeps the nearest hit.
bool RayCapsule(const btVector3& origin, const btVector3& dir, const btVector3& p0,
                const btVector3& p1, float radius, float maxDistance, float* distance,
                btVector3* normal) {
    if ((origin - ClosestPointOnSegment(origin, p0, p1)).length2() <= radius * radius) {
        return false;
    }
    float best = std::numeric_limits<float>::max();
    btVector3 bestNormal(0, 1, 0);
    // The side of the cylinder between the cap centres.
    const btVector3 axis = p1 - p0;
    const float axisLen2 = axis.length2();
    if (axisLen2 > 0.0f) {
        const btVector3 m = origin - p0;
        const float md = m.dot(axis);
        const float nd = dir.dot(axis);
        const float a = axisLen2 - nd * nd;
        const float k = m.length2() - radius * radius;
        const float b = axisLen2 * m.dot(dir) - nd * md;
        const float c = axisLen2 * k - md * md;
        // a vanishes when the ray runs along the axis; it can then enter only through a cap.
        if (std::fabs(a) > 1e-12f) {
            const float disc = b * b - a * c;
            if (disc >= 0.0f) {
                const float t = (-b - std::sqrt(disc)) / a;
                // The hit's position along the axis, scaled by the squared axis length: 0 is at p0
                // and axisLen2 at p1. Hits beyond the ends are left to the caps.
                const float along = md + t * nd;
                if (t >= 0.0f && along >= 0.0f && along <= axisLen2) {
                    best = t;
                    const btVector3 hit = origin + dir * t;
                    bestNormal = (hit - ClosestPointOnSegment(hit, p0, p1)).normalized();
                }
            }
        }
    }
    for (const btVector3& cap : {p0, p1}) {
        float t = 0.0f;
        btVector3 n;
        if (RaySphere(origin, dir, cap, radius, maxDistance, &t, &n) && t < best) {
            best = t;
            bestNormal = n;
        }
    }
    // best still holds the largest float if nothing was hit, so this covers a miss as well as a
    // side hit that is too far.
    if (best > maxDistance) {
        return false;
    }
    *distance = best;
    *normal = bestNormal;
    return true;
}

}  // namespace engine::primitive
