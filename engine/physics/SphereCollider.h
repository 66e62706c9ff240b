#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around center (object space); the radius grows with the object's largest scale.
class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

    std::shared_ptr<const CollisionShape> BuildShape(const Vector3& lossyScale) const override;
    Vector3 LocalCenter() const override { return center_; }

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
