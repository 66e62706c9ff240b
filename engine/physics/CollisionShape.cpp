/*
 * Pairs a Bullet shape with the plain numbers it was built from. The factories clean their input
 * and fill both; Volume and LocalInertia then work from the kind and those numbers, except that a
 * capsule's inertia comes from Bullet. Mesh and height field shapes refer to source data instead
 * of copying it, so they also share ownership of the geometry.
 */
#include "engine/physics/CollisionShape.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/HeightFieldGeometry.h"
#include "engine/physics/TriangleMeshGeometry.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

CollisionShape::CollisionShape(ShapeKind kind) : kind_(kind) {}

// Defined here because the header only forward-declares btCollisionShape, and the owning
// unique_ptr needs the complete type to delete it.
CollisionShape::~CollisionShape() = default;

std::shared_ptr<CollisionShape> CollisionShape::Sphere(float radius) {
    std::shared_ptr<CollisionShape> shape(new CollisionShape(ShapeKind::Sphere));
    shape->radius_ = std::max(radius, 0.0f);
    shape->shape_ = std::make_unique<btSphereShape>(shape->radius_);
    return shape;
}

std::shared_ptr<CollisionShape> CollisionShape::Box(const btVector3& halfExtents) {
    std::shared_ptr<CollisionShape> shape(new CollisionShape(ShapeKind::Box));
    shape->halfExtents_ = halfExtents.absolute();
    auto box = std::make_unique<btBoxShape>(shape->halfExtents_);
    // Bullet keeps the margin inside the box; a thin box needs a margin thinner than itself.
    const float thinnest = shape->halfExtents_[shape->halfExtents_.minAxis()];
    // A thinnest half extent of 0.05 gives a margin of 0.01; from 0.2 upwards the cap of 0.04
    // holds.
    box->setMargin(std::min(0.04f, 0.2f * thinnest));
    shape->shape_ = std::move(box);
    return shape;
}

std::shared_ptr<CollisionShape> CollisionShape::Capsule(float radius, float height, int axis) {
    std::shared_ptr<CollisionShape> shape(new CollisionShape(ShapeKind::Capsule));
    shape->radius_ = std::max(radius, 0.0f);
    shape->axis_ = std::clamp(axis, 0, 2);
    // Bullet wants the length between the cap centres, not the full height: height 2 with radius
    // 0.5 leaves a cylinder of 1. A height below twice the radius leaves 0, which is a sphere of
    // that radius.
    shape->halfHeight_ = std::max(0.0f, height * 0.5f - shape->radius_);
    const float cylinder = 2.0f * shape->halfHeight_;
    switch (shape->axis_) {
        case 0:
            shape->shape_ = std::make_unique<btCapsuleShapeX>(shape->radius_, cylinder);
            break;
        case 2:
            shape->shape_ = std::make_unique<btCapsuleShapeZ>(shape->radius_, cylinder);
            break;
        default:
            shape->shape_ = std::make_unique<btCapsuleShape>(shape->radius_, cylinder);
            break;
    }
    return shape;
}

std::shared_ptr<CollisionShape> CollisionShape::ConvexHull(const std::vector<btVector3>& points) {
    if (points.empty()) {
        return nullptr;
    }
    std::shared_ptr<CollisionShape> shape(new CollisionShape(ShapeKind::ConvexHull));
    auto hull = std::make_unique<btConvexHullShape>();
    for (const btVector3& p : points) {
        // False puts off the bounds update, so that it runs once after the loop and not for each
        // point.
        hull->addPoint(p, false);
    }
    hull->recalcLocalAabb();
    // Bullet grows hulls by their margin; ours are exactly their points.
    hull->setMargin(0.0f);
    btVector3 lo;
    btVector3 hi;
    hull->getAabb(btTransform::getIdentity(), lo, hi);
    shape->halfExtents_ = (hi - lo) * 0.5f;
    shape->shape_ = std::move(hull);
    return shape;
}

std::shared_ptr<CollisionShape> CollisionShape::TriangleMesh(
    std::shared_ptr<const TriangleMeshGeometry> geometry, const btVector3& scale) {
    if (!geometry) {
        return nullptr;
    }
    std::shared_ptr<CollisionShape> shape(new CollisionShape(ShapeKind::TriangleMesh));
    shape->scale_ = scale;
    // The scale sits in a wrapper around the geometry's own tree, so a new scale needs no new
    // tree. The wrapper keeps a bare pointer to that tree, which mesh_ keeps alive.
    shape->shape_ = std::make_unique<btScaledBvhTriangleMeshShape>(geometry->bvh(), scale);
    shape->mesh_ = std::move(geometry);
    return shape;
}

std::shared_ptr<CollisionShape> CollisionShape::HeightField(
    std::shared_ptr<const HeightFieldGeometry> geometry, const btVector3& scale) {
    if (!geometry) {
        return nullptr;
    }
    std::shared_ptr<CollisionShape> shape(new CollisionShape(ShapeKind::HeightField));
    shape->scale_ = scale;
    // Bullet reads the heights in place through this pointer, so heightField_ must hold the
    // geometry as long as the shape lives. The 1 makes y the up axis.
    auto field = std::make_unique<btHeightfieldTerrainShape>(
        geometry->samplesX(), geometry->samplesZ(), geometry->heights().data(),
        geometry->minHeight(), geometry->maxHeight(), 1, false);
    field->setLocalScaling(scale);
    // Moves Bullet's centred grid so that its first sample lands on the origin: 5 x 5 samples
    // spaced 2 apart with heights 0 to 10 and a y scale of 1 give (4, 5, 4).
    shape->offset_.setOrigin(
        btVector3(static_cast<float>(geometry->samplesX() - 1) * 0.5f * scale.x(),
                  (geometry->minHeight() + geometry->maxHeight()) * 0.5f * scale.y(),
                  static_cast<float>(geometry->samplesZ() - 1) * 0.5f * scale.z()));
    shape->shape_ = std::move(field);
    shape->heightField_ = std::move(geometry);
    return shape;
}

void CollisionShape::CapsuleSegment(btVector3* p0, btVector3* p1) const {
    btVector3 half(0, 0, 0);
    half[axis_] = halfHeight_;
    *p0 = -half;
    *p1 = half;
}

float CollisionShape::Volume() const {
    switch (kind_) {
        case ShapeKind::Sphere:
            return 4.0f / 3.0f * kPi * radius_ * radius_ * radius_;
        case ShapeKind::Box:
        case ShapeKind::ConvexHull:
            // A hull counts as its bounding box, so its volume is an upper estimate. Half extents
            // 1, 2, 3 give 48.
            return 8.0f * halfExtents_.x() * halfExtents_.y() * halfExtents_.z();
        case ShapeKind::Capsule:
            return kPi * radius_ * radius_ * (2.0f * halfHeight_ + 4.0f / 3.0f * radius_);
        case ShapeKind::TriangleMesh:
        case ShapeKind::HeightField:
            break;
    }
    return 0.0f;
}

btVector3 CollisionShape::LocalInertia(float mass) const {
    switch (kind_) {
        case ShapeKind::Sphere: {
            const float i = 0.4f * mass * radius_ * radius_;
            return btVector3(i, i, i);
        }
        case ShapeKind::Box:
        case ShapeKind::ConvexHull: {
            const btVector3 h2 = halfExtents_ * halfExtents_;
            // The usual m/12 over full sides becomes m/3 over half extents: mass 3 with half
            // extents 1, 2, 3 gives (13, 10, 5).
            return btVector3(h2.y() + h2.z(), h2.x() + h2.z(), h2.x() + h2.y()) * (mass / 3.0f);
        }
        case ShapeKind::Capsule: {
            btVector3 inertia;
            shape_->calculateLocalInertia(mass, inertia);
            return inertia;
        }
        case ShapeKind::TriangleMesh:
        case ShapeKind::HeightField:
            break;
    }
    // Surfaces have no volume to derive moments from, so they get those of a solid cube with sides
    // of 1.
    return btVector3(mass, mass, mass) / 6.0f;
}

}  // namespace engine
