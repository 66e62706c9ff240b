/*
 * Keeps a box's centre and size and builds its collision shape; a setter that accepts its value
 * marks the shape dirty.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/FiniteValues.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    if (Refused("center", finite::IsFinite(center))) {
        return;
    }
    center_ = center;
    MarkShapeDirty();
}

void BoxCollider::SetSize(const Vector3& size) {
    if (Refused("size", finite::IsFinite(size))) {
        return;
    }
    size_ = size;
    MarkShapeDirty();
}

std::shared_ptr<const CollisionShape> BoxCollider::BuildShape(const Vector3& s) const {
    const Vector3 half = Vector3::Scale(size_, s) * 0.5f;
    // Bullet takes half extents, which must not be negative: size 2 at scale -3 gives -3, made 3.
    return CollisionShape::Box(btVector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)));
}

}  // namespace engine
