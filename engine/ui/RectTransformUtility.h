#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

namespace RectTransformUtility {

// Where the ray crosses the rectangle: true with the point when it meets the rectangle's plane in
// front of its origin inside [bottom-left corner, far edges), false with zero otherwise (also
// for a ray parallel to the plane).
bool RayIntersectsRect(const RectTransform& rect, const Ray& ray, Vector3& worldPosition);

// A world point as the camera's screen sees it; without a camera the point's own x and y (an
// overlay canvas is laid out in screen pixels).
Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);

}  // namespace RectTransformUtility

}  // namespace engine
