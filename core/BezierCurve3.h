#pragma once

#include "engine/math/Vector3.h"

namespace Tarsel::Vantor {

// A quadratic Bezier curve.
class BezierCurve3 {
public:
    BezierCurve3() = default;
    BezierCurve3(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2)
        : p0(p0), p1(p1), p2(p2) {}

    void SetPoints(const engine::Vector3& newP0, const engine::Vector3& newP1,
                   const engine::Vector3& newP2);
    // t is clamped to [0, 1].
    engine::Vector3 GetPoint(float t) const;
    // t is not clamped, so the tangent extrapolates past the ends.
    engine::Vector3 GetFirstDerivative(float t) const;

    engine::Vector3 p0;
    engine::Vector3 p1;
    engine::Vector3 p2;
};

}  // namespace Tarsel::Vantor
