#pragma once

#include "engine/math/Vector3.h"

namespace Tarsel {

// A segment between two points.
struct LineSegment {
    engine::Vector3 p1;
    engine::Vector3 p2;

    LineSegment() = default;
    LineSegment(const engine::Vector3& a, const engine::Vector3& b) : p1(a), p2(b) {}
};

}  // namespace Tarsel
