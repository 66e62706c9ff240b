/*
 * Decides whether two triangles overlap when seen from above, going from cheap to costly tests.
 * Bounding boxes reject distant pairs, edge crossings find partial overlap, and a corner test
 * finds one triangle lying wholly inside the other. The functions keep no state, so the order of
 * the calls matters for speed alone.
 */
#include "course/Triangle2DIntersection.h"

#include <algorithm>

namespace Tarsel {

namespace {

bool Within01(float v) {
    return v >= 0.0f && v <= 1.0f;
}

}  // namespace

bool Triangle2DIntersection::IsTriangleTriangleIntersecting(const Triangle& a, const Triangle& b) {
    return IsIntersectingAABB(a, b) &&
           (AreAnyLineSegmentsIntersecting(a, b) || AreCornersIntersecting(a, b));
}

bool Triangle2DIntersection::IsIntersectingAABB(const Triangle& a, const Triangle& b) {
    const float aMinX = std::min({a.p1.x, a.p2.x, a.p3.x});
    const float aMaxX = std::max({a.p1.x, a.p2.x, a.p3.x});
    const float aMinZ = std::min({a.p1.z, a.p2.z, a.p3.z});
    const float aMaxZ = std::max({a.p1.z, a.p2.z, a.p3.z});
    const float bMinX = std::min({b.p1.x, b.p2.x, b.p3.x});
    const float bMaxX = std::max({b.p1.x, b.p2.x, b.p3.x});
    const float bMinZ = std::min({b.p1.z, b.p2.z, b.p3.z});
    const float bMaxZ = std::max({b.p1.z, b.p2.z, b.p3.z});
    return aMinX <= bMaxX && bMinX <= aMaxX && aMinZ <= bMaxZ && bMinZ <= aMaxZ;
}

bool Triangle2DIntersection::AreAnyLineSegmentsIntersecting(const Triangle& a, const Triangle& b) {
    for (const LineSegment& s : a.lineSegments) {
        for (const LineSegment& t : b.lineSegments) {
            if (AreLineSegmentsIntersecting(s, t)) {
                return true;
            }
        }
    }
    return false;
}

// One corner of each triangle is enough, provided no edges cross: then a triangle is either wholly
// inside the other or wholly outside it. Called alone, this misses partial overlaps.
bool Triangle2DIntersection::AreCornersIntersecting(const Triangle& a, const Triangle& b) {
    return IsPointInTriangle(a.p1, b.p1, b.p2, b.p3) || IsPointInTriangle(b.p1, a.p1, a.p2, a.p3);
}

bool Triangle2DIntersection::AreLineSegmentsIntersecting(const LineSegment& ab,
                                                         const LineSegment& cd) {
    const engine::Vector3& A = ab.p1;
    const engine::Vector3& B = ab.p2;
    const engine::Vector3& C = cd.p1;
    const engine::Vector3& D = cd.p2;
    // The cross product of the two directions, zero when they are parallel; the early return also
    // protects the divisions below.
    const float den = (B.x - A.x) * (D.z - C.z) - (B.z - A.z) * (D.x - C.x);
    if (den == 0.0f) {
        return false;
    }
    // `s` is the fraction along CD and `t` the fraction along AB where the two lines meet. In (x,
    // z), A(0,0), B(2,0), C(1,-1), D(1,1) give den 4 and s = t = 0.5, so they cross.
    const float s = ((B.x - A.x) * (A.z - C.z) - (B.z - A.z) * (A.x - C.x)) / den;
    const float t = ((A.z - C.z) * (D.x - C.x) - (A.x - C.x) * (D.z - C.z)) / den;
    return Within01(s) && Within01(t);
}

bool Triangle2DIntersection::IsPointInTriangle(const engine::Vector3& p, const engine::Vector3& p1,
                                               const engine::Vector3& p2,
                                               const engine::Vector3& p3) {
    const float den = (p2.z - p3.z) * (p1.x - p3.x) + (p3.x - p2.x) * (p1.z - p3.z);
    if (den == 0.0f) {
        // A triangle without area holds no point.
        return false;
    }
    // Barycentric weights of p1, p2 and p3; a negative one puts the point beyond the opposite
    // edge. Dividing by the signed `den` makes either winding work.
    const float a = ((p2.z - p3.z) * (p.x - p3.x) + (p3.x - p2.x) * (p.z - p3.z)) / den;
    const float b = ((p3.z - p1.z) * (p.x - p3.x) + (p1.x - p3.x) * (p.z - p3.z)) / den;
    const float c = 1.0f - a - b;
    return Within01(a) && Within01(b) && Within01(c);
}

}  // namespace Tarsel
