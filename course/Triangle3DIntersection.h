#pragma once

#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Tarsel {

// Triangle against triangle in space: the interval-overlap test in its division-free form. A
// plane distance smaller than the smallest positive float counts as zero.
class Triangle3DIntersection {
public:
    // The lone vertex's projection and its two interval terms; none when the triangles are
    // coplanar.
    struct Interval {
        float a = 0.0f;
        float b = 0.0f;
        float c = 0.0f;
        float x0 = 0.0f;
        float x1 = 0.0f;
    };

    static bool TriTriIntersect(const engine::Vector3& v0, const engine::Vector3& v1,
                                const engine::Vector3& v2, const engine::Vector3& u0,
                                const engine::Vector3& u1, const engine::Vector3& u2);
    static std::optional<Interval> ComputeIntervals(float vv0, float vv1, float vv2, float d0,
                                                    float d1, float d2, float d0d1, float d0d2);
    static bool TriTriCoplanar(const engine::Vector3& n, const engine::Vector3& v0,
                               const engine::Vector3& v1, const engine::Vector3& v2,
                               const engine::Vector3& u0, const engine::Vector3& u1,
                               const engine::Vector3& u2);
    static bool EdgeAgainstTriEdges(int i0, int i1, const engine::Vector3& v0,
                                    const engine::Vector3& v1, const engine::Vector3& u0,
                                    const engine::Vector3& u1, const engine::Vector3& u2);
    static bool EdgeEdgeTest(int i0, int i1, const engine::Vector3& v0, const engine::Vector3& v1,
                             const engine::Vector3& u0, const engine::Vector3& u1);
    static bool PointInTri(int i0, int i1, const engine::Vector3& v0, const engine::Vector3& u0,
                           const engine::Vector3& u1, const engine::Vector3& u2);
    // Puts the smaller value in x.
    static void Sort(engine::Vector2& v);
};

}  // namespace Tarsel
