/*
 * Tests two triangles in space for contact. TriTriIntersect first rejects a pair when one triangle
 * lies strictly on one side of the other's plane. Otherwise both triangles cut the line where the
 * planes meet, and ComputeIntervals gives the stretch each one covers, which are then compared. If
 * the triangles share a plane there is no such line, and TriTriCoplanar settles it in two
 * dimensions with edge and containment tests.
 */
#include "course/Triangle3DIntersection.h"

#include <cmath>
#include <limits>
#include <utility>

namespace Tarsel {

namespace {

using engine::Vector3;

// No nonzero float is below this, so there is no tolerance band: a point counts as on the plane at
// a computed distance of exactly zero.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

float Snap(float d) {
    return std::fabs(d) < kEpsilon ? 0.0f : d;
}

}  // namespace

bool Triangle3DIntersection::TriTriIntersect(const Vector3& v0, const Vector3& v1,
                                             const Vector3& v2, const Vector3& u0,
                                             const Vector3& u1, const Vector3& u2) {
    const Vector3 n1 = Vector3::Cross(v1 - v0, v2 - v0);
    const float e1 = Vector3::Dot(n1, v0);
    // Signed distances of u's corners from v's plane, scaled by the length of `n1`. The scale does
    // no harm, since signs and ratios are what matter later.
    const float du0 = Snap(Vector3::Dot(n1, u0) - e1);
    const float du1 = Snap(Vector3::Dot(n1, u1) - e1);
    const float du2 = Snap(Vector3::Dot(n1, u2) - e1);
    const float du0du1 = du0 * du1;
    const float du0du2 = du0 * du2;
    // Both products positive means three corners strictly on one side: 1, 2, 3 give 2 and 3 and
    // are rejected, while 1, -2, 3 give -2 and go on. A corner on the plane gives a zero product
    // and also goes on.
    if (du0du1 > 0.0f && du0du2 > 0.0f) {
        return false;
    }

    const Vector3 n2 = Vector3::Cross(u1 - u0, u2 - u0);
    const float e2 = Vector3::Dot(n2, u0);
    const float dv0 = Snap(Vector3::Dot(n2, v0) - e2);
    const float dv1 = Snap(Vector3::Dot(n2, v1) - e2);
    const float dv2 = Snap(Vector3::Dot(n2, v2) - e2);
    const float dv0dv1 = dv0 * dv1;
    const float dv0dv2 = dv0 * dv2;
    if (dv0dv1 > 0.0f && dv0dv2 > 0.0f) {
        return false;
    }

    // The direction of the line shared by both planes. Reading corners along its largest component
    // keeps their order on that line, so the true points are never computed: d = (0, -5, 2)
    // selects y.
    const Vector3 d = Vector3::Cross(n1, n2);
    float max = std::fabs(d.x);
    int index = 0;
    if (const float by = std::fabs(d.y); by > max) {
        max = by;
        index = 1;
    }
    if (std::fabs(d.z) > max) {
        index = 2;
    }
    const float vp0 = v0[index];
    const float vp1 = v1[index];
    const float vp2 = v2[index];
    const float up0 = u0[index];
    const float up1 = u1[index];
    const float up2 = u2[index];

    const auto first = ComputeIntervals(vp0, vp1, vp2, dv0, dv1, dv2, dv0dv1, dv0dv2);
    if (!first) {
        return TriTriCoplanar(n1, v0, v1, v2, u0, u1, u2);
    }
    const auto second = ComputeIntervals(up0, up1, up2, du0, du1, du2, du0du1, du0du2);
    if (!second) {
        return TriTriCoplanar(n1, v0, v1, v2, u0, u1, u2);
    }
    // The interval ends are a + b/x0 and a + c/x1. Scaling both triangles' ends by the product of
    // the four denominators removes the divisions and keeps the comparison valid. That product may
    // be negative, which mirrors both intervals alike, so they are sorted afterwards.
    const float xx = first->x0 * first->x1;
    const float yy = second->x0 * second->x1;
    const float xxyy = xx * yy;
    float tmp = first->a * xxyy;
    engine::Vector2 isect1(tmp + first->b * first->x1 * yy, tmp + first->c * first->x0 * yy);
    tmp = second->a * xxyy;
    engine::Vector2 isect2(tmp + second->b * xx * second->x1, tmp + second->c * xx * second->x0);
    Sort(isect1);
    Sort(isect2);
    // Intervals that merely touch at an end count as intersecting.
    return !(isect1.y < isect2.x || isect2.y < isect1.x);
}

std::optional<Triangle3DIntersection::Interval> Triangle3DIntersection::ComputeIntervals(
    float vv0, float vv1, float vv2, float d0, float d1, float d2, float d0d1, float d0d2) {
    // `va` is the corner alone on its side of the plane, and the two edges leaving it cross the
    // line. With va = 0, vb = 4, da = 1, db = -1 the terms are b = 4 and x0 = 2, so that end lies
    // at 0 + 4/2 = 2.
    const auto lone = [](float va, float vb, float vc, float da, float db, float dc) {
        return Interval{va, (vb - va) * da, (vc - va) * da, da - db, da - dc};
    };
    // Corners 0 and 1 share a side, so 2 is the lone one. The caller must already have rejected
    // three corners on one side; that keeps da - db and da - dc from being zero.
    if (d0d1 > 0.0f) {
        return lone(vv2, vv0, vv1, d2, d0, d1);
    }
    if (d0d2 > 0.0f) {
        return lone(vv1, vv0, vv2, d1, d0, d2);
    }
    if (d1 * d2 > 0.0f || d0 != 0.0f) {
        return lone(vv0, vv1, vv2, d0, d1, d2);
    }
    // From here d0 is zero and the other two do not share a side, so a corner off the plane serves
    // as the lone one.
    if (d1 != 0.0f) {
        return lone(vv1, vv0, vv2, d1, d0, d2);
    }
    if (d2 != 0.0f) {
        return lone(vv2, vv0, vv1, d2, d0, d1);
    }
    return std::nullopt;
}

bool Triangle3DIntersection::TriTriCoplanar(const Vector3& n, const Vector3& v0, const Vector3& v1,
                                            const Vector3& v2, const Vector3& u0, const Vector3& u1,
                                            const Vector3& u2) {
    // Drops the axis where the normal is largest, so the flattened triangles keep as much area as
    // possible: n = (0, 3, 1) drops y and leaves x and z.
    const float ax = std::fabs(n.x);
    const float ay = std::fabs(n.y);
    const float az = std::fabs(n.z);
    int i0 = 0;
    int i1 = 0;
    if (ax > ay) {
        if (ax > az) {
            i0 = 1;
            i1 = 2;
        } else {
            i0 = 0;
            i1 = 1;
        }
    } else if (az > ay) {
        i0 = 0;
        i1 = 1;
    } else {
        i0 = 0;
        i1 = 2;
    }
    if (EdgeAgainstTriEdges(i0, i1, v0, v1, u0, u1, u2) ||
        EdgeAgainstTriEdges(i0, i1, v1, v2, u0, u1, u2) ||
        EdgeAgainstTriEdges(i0, i1, v2, v0, u0, u1, u2)) {
        return true;
    }
    // Reached when no edges cross, so testing one corner of each triangle is enough to find
    // containment.
    return PointInTri(i0, i1, v0, u0, u1, u2) || PointInTri(i0, i1, u0, v0, v1, v2);
}

bool Triangle3DIntersection::EdgeAgainstTriEdges(int i0, int i1, const Vector3& v0,
                                                 const Vector3& v1, const Vector3& u0,
                                                 const Vector3& u1, const Vector3& u2) {
    return EdgeEdgeTest(i0, i1, v0, v1, u0, u1) || EdgeEdgeTest(i0, i1, v0, v1, u1, u2) ||
           EdgeEdgeTest(i0, i1, v0, v1, u2, u0);
}

bool Triangle3DIntersection::EdgeEdgeTest(int i0, int i1, const Vector3& v0, const Vector3& v1,
                                          const Vector3& u0, const Vector3& u1) {
    const float ax = v1[i0] - v0[i0];
    const float ay = v1[i1] - v0[i1];
    const float bx = u0[i0] - u1[i0];
    const float by = u0[i1] - u1[i1];
    const float cx = v0[i0] - u0[i0];
    const float cy = v0[i1] - u0[i1];
    // The edges meet at fraction d/f along v0-v1 and e/f along u0-u1. Both must lie in 0 to 1,
    // which is checked without dividing; a negative `f` reverses the comparisons, hence the two
    // branches. Parallel edges give f = 0 and report no crossing.
    const float f = ay * bx - ax * by;
    const float d = by * cx - bx * cy;
    if ((f > 0.0f && d >= 0.0f && d <= f) || (f < 0.0f && d <= 0.0f && d >= f)) {
        const float e = ax * cy - ay * cx;
        if (f > 0.0f) {
            return e >= 0.0f && e <= f;
        }
        return e >= f && e <= 0.0f;
    }
    return false;
}

bool Triangle3DIntersection::PointInTri(int i0, int i1, const Vector3& v0, const Vector3& u0,
                                        const Vector3& u1, const Vector3& u2) {
    // Evaluates the line through `s` and `e` at the point; the sign tells the side.
    const auto side = [&](const Vector3& s, const Vector3& e) {
        const float a = e[i1] - s[i1];
        const float b = -(e[i0] - s[i0]);
        const float c = -a * s[i0] - b * s[i1];
        return a * v0[i0] + b * v0[i1] + c;
    };
    const float d0 = side(u0, u1);
    const float d1 = side(u1, u2);
    const float d2 = side(u2, u0);
    // Equal signs mean inside, whatever the winding. A point exactly on an edge gives zero and
    // counts as outside.
    return d0 * d1 > 0.0f && d0 * d2 > 0.0f;
}

void Triangle3DIntersection::Sort(engine::Vector2& v) {
    if (v.x > v.y) {
        std::swap(v.x, v.y);
    }
}

}  // namespace Tarsel
