/*
 * Tests a ray against an element's rectangle and maps world points to the screen. The ray test
 * works on world corners, so the element's rotation and scale are already accounted for.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine::RectTransformUtility {

bool RayIntersectsRect(const RectTransform& rect, const Ray& ray, Vector3& worldPosition) {
    worldPosition = Vector3::zero();
    const auto c = rect.GetWorldCorners();
    const Vector3 normal = Vector3::Cross(c[1] - c[0], c[2] - c[0]);
    const float denominator = Vector3::Dot(normal, ray.direction);
    // A rectangle without area has a zero normal, and a parallel ray a zero denominator; neither
    // can go into the division below.
    if (normal.sqrMagnitude() == 0.0f || denominator == 0.0f) {
        return false;
    }
    const float distance = Vector3::Dot(normal, c[0] - ray.origin) / denominator;
    // Written as a negation so that NaN is rejected too.
    if (!(distance >= 0.0f) || !std::isfinite(distance)) {
        return false;
    }
    const Vector3 p = ray.GetPoint(distance);
    const Vector3 bottomEdge = c[3] - c[0];
    const Vector3 leftEdge = c[1] - c[0];
    // Dot products are compared with squared lengths, which saves a square root. On an edge 4
    // long, a point 1 along it gives 4 against 16, and 4 / 16 = 0.25 is its fraction of the edge.
    const float bottomDot = Vector3::Dot(p - c[0], bottomEdge);
    const float leftDot = Vector3::Dot(p - c[0], leftEdge);
    const float bottomSq = bottomEdge.sqrMagnitude();
    const float leftSq = leftEdge.sqrMagnitude();
    if (bottomDot < 0.0f || bottomDot >= bottomSq || leftDot < 0.0f || leftDot >= leftSq) {
        return false;
    }
    worldPosition = c[0] + leftEdge * (leftDot / leftSq) + bottomEdge * (bottomDot / bottomSq);
    return true;
}

Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (camera == nullptr) {
        return Vector2(worldPoint.x, worldPoint.y);
    }
    const Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return Vector2(s.x, s.y);
}

}  // namespace engine::RectTransformUtility
