#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of the given size around center, in object space.
class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);

    std::shared_ptr<const CollisionShape> BuildShape(const Vector3& lossyScale) const override;
    Vector3 LocalCenter() const override { return center_; }

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
