/*
 * Evaluates a quadratic Bezier curve and its derivative from three control points.
 */
#include "core/BezierCurve3.h"

#include "engine/math/Mathf.h"

namespace Tarsel::Vantor {

void BezierCurve3::SetPoints(const engine::Vector3& newP0, const engine::Vector3& newP1,
                             const engine::Vector3& newP2) {
    p0 = newP0;
    p1 = newP1;
    p2 = newP2;
}

// The three weights add up to 1: at t = 0.5 they are 0.25, 0.5 and 0.25.
engine::Vector3 BezierCurve3::GetPoint(float t) const {
    t = engine::Mathf::Clamp01(t);
    const float u = 1.0f - t;
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

engine::Vector3 BezierCurve3::GetFirstDerivative(float t) const {
    return (p1 - p0) * (2.0f * (1.0f - t)) + (p2 - p1) * (2.0f * t);
}

}  // namespace Tarsel::Vantor
