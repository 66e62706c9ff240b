#pragma once

#include "course/LineSegment.h"
#include "course/Triangle.h"
#include "engine/math/Vector3.h"

namespace Tarsel {

// Triangle tests in the horizontal plane: only x and z are read. Edges and corners count as
// inside, touching boxes as overlapping; parallel segments never cross.
class Triangle2DIntersection {
public:
    static bool IsTriangleTriangleIntersecting(const Triangle& a, const Triangle& b);
    static bool IsIntersectingAABB(const Triangle& a, const Triangle& b);
    static bool AreAnyLineSegmentsIntersecting(const Triangle& a, const Triangle& b);
    static bool AreCornersIntersecting(const Triangle& a, const Triangle& b);
    static bool AreLineSegmentsIntersecting(const LineSegment& ab, const LineSegment& cd);
    static bool IsPointInTriangle(const engine::Vector3& p, const engine::Vector3& p1,
                                  const engine::Vector3& p2, const engine::Vector3& p3);
};

}  // namespace Tarsel
