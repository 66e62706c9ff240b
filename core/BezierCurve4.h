#pragma once

#include "engine/math/Vector3.h"

namespace Tarsel::Vantor {

// A cubic Bezier curve (the club's swing analysis fits one to its path).
class BezierCurve4 {
public:
    BezierCurve4() = default;
    BezierCurve4(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                 const engine::Vector3& p3)
        : p0(p0), p1(p1), p2(p2), p3(p3) {}

    void SetPoints(const engine::Vector3& newP0, const engine::Vector3& newP1,
                   const engine::Vector3& newP2, const engine::Vector3& newP3);
    // Both take t clamped to [0, 1].
    engine::Vector3 GetPoint(float t) const;
    engine::Vector3 GetFirstDerivative(float t) const;

    engine::Vector3 p0;
    engine::Vector3 p1;
    engine::Vector3 p2;
    engine::Vector3 p3;
};

}  // namespace Tarsel::Vantor
