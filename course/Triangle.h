#pragma once

#include <array>

#include "course/LineSegment.h"
#include "engine/math/Vector3.h"

namespace Tarsel {

// A triangle with its three edges: (p1, p2), (p2, p3), (p3, p1).
struct Triangle {
    engine::Vector3 p1;
    engine::Vector3 p2;
    engine::Vector3 p3;
    std::array<LineSegment, 3> lineSegments;

    Triangle(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c)
        : p1(a),
          p2(b),
          p3(c),
          lineSegments{LineSegment(a, b), LineSegment(b, c), LineSegment(c, a)} {}
};

}  // namespace Tarsel
