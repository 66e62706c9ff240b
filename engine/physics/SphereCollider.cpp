/*
 * Refuses settings that are not finite, keeps the radius from going negative, and marks the shape
 * dirty after each accepted change.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CollisionShape.h"
#include "engine/physics/FiniteValues.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    if (Refused("center", finite::IsFinite(center))) {
        return;
    }
    center_ = center;
    MarkShapeDirty();
}

void SphereCollider::SetRadius(float radius) {
    if (Refused("radius", std::isfinite(radius))) {
        return;
    }
    radius_ = std::max(radius, 0.0f);
    MarkShapeDirty();
}

std::shared_ptr<const CollisionShape> SphereCollider::BuildShape(const Vector3& s) const {
    // Absolute values, because mirrored objects have negative scales: radius 0.5 at scale (-3, 1,
    // 2) becomes 1.5.
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return CollisionShape::Sphere(radius_ * scale);
}

}  // namespace engine
