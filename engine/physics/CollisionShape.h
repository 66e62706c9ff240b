#pragma once

#include <memory>
#include <vector>

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class btCollisionShape;

namespace engine {

class HeightFieldGeometry;
class TriangleMeshGeometry;

enum class ShapeKind { Sphere, Box, Capsule, ConvexHull, TriangleMesh, HeightField };

// One piece of collision geometry in its collider's space, with the object's scale already
// applied. Immutable and shared: a collider whose size changes gets a new shape.
class CollisionShape {
public:
    static std::shared_ptr<CollisionShape> Sphere(float radius);
    static std::shared_ptr<CollisionShape> Box(const btVector3& halfExtents);
    // height is the full length including both caps, along axis 0 (x), 1 (y) or 2 (z).
    static std::shared_ptr<CollisionShape> Capsule(float radius, float height, int axis);
    // Null when there are no points.
    static std::shared_ptr<CollisionShape> ConvexHull(const std::vector<btVector3>& points);
    static std::shared_ptr<CollisionShape> TriangleMesh(
        std::shared_ptr<const TriangleMeshGeometry> geometry, const btVector3& scale);
    // The grid's first sample sits at the collider's origin; scale is the sample spacing along x
    // and z and the height factor along y.
    static std::shared_ptr<CollisionShape> HeightField(
        std::shared_ptr<const HeightFieldGeometry> geometry, const btVector3& scale);

    ~CollisionShape();
    CollisionShape(const CollisionShape&) = delete;
    CollisionShape& operator=(const CollisionShape&) = delete;

    ShapeKind kind() const { return kind_; }
    bool convex() const {
        return kind_ != ShapeKind::TriangleMesh && kind_ != ShapeKind::HeightField;
    }
    float radius() const { return radius_; }
    const btVector3& halfExtents() const { return halfExtents_; }
    int axis() const { return axis_; }
    const btVector3& scale() const { return scale_; }
    const TriangleMeshGeometry* mesh() const { return mesh_.get(); }
    const HeightFieldGeometry* heightField() const { return heightField_.get(); }
    // Capsule: the two cap centres in collider space.
    void CapsuleSegment(btVector3* p0, btVector3* p1) const;

    btCollisionShape* bullet() const { return shape_.get(); }
    // From collider space to the frame Bullet's shape is centred in (non-identity only for height
    // fields, which Bullet centres on their bounds).
    const btTransform& bulletOffset() const { return offset_; }

    float Volume() const;
    // Principal moments about the collider's origin for a body of the given mass.
    btVector3 LocalInertia(float mass) const;

private:
    explicit CollisionShape(ShapeKind kind);

    ShapeKind kind_;
    float radius_ = 0.0f;
    float halfHeight_ = 0.0f;
    int axis_ = 1;
    btVector3 halfExtents_{0, 0, 0};
    btVector3 scale_{1, 1, 1};
    std::shared_ptr<const TriangleMeshGeometry> mesh_;
    std::shared_ptr<const HeightFieldGeometry> heightField_;
    std::unique_ptr<btCollisionShape> shape_;
    btTransform offset_ = btTransform::getIdentity();
};

}  // namespace engine
