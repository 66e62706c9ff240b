/*
 * Evaluates a cubic curve and its tangent from four control points, clamping t first so that
 * neither extrapolates past the ends.
 */
#include "core/BezierCurve4.h"

#include "engine/math/Mathf.h"

namespace Tarsel::Vantor {

void BezierCurve4::SetPoints(const engine::Vector3& newP0, const engine::Vector3& newP1,
                             const engine::Vector3& newP2, const engine::Vector3& newP3) {
    p0 = newP0;
    p1 = newP1;
    p2 = newP2;
    p3 = newP3;
}

engine::Vector3 BezierCurve4::GetPoint(float t) const {
    t = engine::Mathf::Clamp01(t);
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

engine::Vector3 BezierCurve4::GetFirstDerivative(float t) const {
    t = engine::Mathf::Clamp01(t);
    const float u = 1.0f - t;
    // At t = 0 this is 3 * (p1 - p0), at t = 1 it is 3 * (p3 - p2); the result is not normalised.
    return (p1 - p0) * (3.0f * u * u) + (p2 - p1) * (6.0f * u * t) + (p3 - p2) * (3.0f * t * t);
}

}  // namespace Tarsel::Vantor
