/*
 * Keeps a capsule's dimensions and builds its collision shape from them and the object's scale,
 * marking the shape dirty after each accepted change.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CollisionShape.h"
#include "engine/physics/FiniteValues.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    if (Refused("center", finite::IsFinite(center))) {
        return;
    }
    center_ = center;
    MarkShapeDirty();
}

void CapsuleCollider::SetRadius(float radius) {
    if (Refused("radius", std::isfinite(radius))) {
        return;
    }
    // The finite test must come first: std::max(NaN, 0.0f) would return NaN.
    radius_ = std::max(radius, 0.0f);
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
    if (Refused("height", std::isfinite(height))) {
        return;
    }
    height_ = std::max(height, 0.0f);
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int direction) {
    direction_ = std::clamp(direction, 0, 2);
    MarkShapeDirty();
}

std::shared_ptr<const CollisionShape> CapsuleCollider::BuildShape(const Vector3& s) const {
    // The larger of the two cross-axis scales widens the capsule: along y, scale (2, 3, -4) takes
    // radius 0.5 to 2 and height 2 to 6.
    float across = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (i != direction_) {
            across = std::max(across, std::fabs(s[i]));
        }
    }
    return CollisionShape::Capsule(radius_ * across, height_ * std::fabs(s[direction_]),
                                   direction_);
}

}  // namespace engine
