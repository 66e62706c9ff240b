#include "engine/physics/TriangleMeshGeometry.h"

#include <cmath>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/physics/PrimitiveQueries.h"

namespace engine {

namespace {

TriangleMeshGeometry::TexCoord Interpolate(const std::vector<TriangleMeshGeometry::TexCoord>& set,
                                           const int* corners, const btVector3& weights) {
    if (set.empty()) {
        return {0.0f, 0.0f};
    }
    TriangleMeshGeometry::TexCoord out{0.0f, 0.0f};
    for (int k = 0; k < 3; ++k) {
        out[0] += set[corners[k]][0] * weights[k];
        out[1] += set[corners[k]][1] * weights[k];
    }
    return out;
}

}  // namespace

std::shared_ptr<TriangleMeshGeometry> TriangleMeshGeometry::Create(std::vector<btVector3> vertices,
                                                                   std::vector<int> triangles,
                                                                   std::vector<TexCoord> uv,
                                                                   std::vector<TexCoord> uv2,
                                                                   std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error != nullptr) {
            *error = why;
        }
        return std::shared_ptr<TriangleMeshGeometry>();
    };
    if (triangles.empty() || triangles.size() % 3 != 0) {
        return fail("triangle list is empty or not a multiple of 3");
    }
    for (const btVector3& v : vertices) {
        if (!std::isfinite(v.x()) || !std::isfinite(v.y()) || !std::isfinite(v.z())) {
            return fail("vertex position is not finite");
        }
    }
    for (int index : triangles) {
        if (index < 0 || index >= static_cast<int>(vertices.size())) {
            return fail("triangle index out of range");
        }
    }
    if ((!uv.empty() && uv.size() != vertices.size()) ||
        (!uv2.empty() && uv2.size() != vertices.size())) {
        return fail("texture coordinates do not match the vertex count");
    }
    std::shared_ptr<TriangleMeshGeometry> geometry(new TriangleMeshGeometry());
    geometry->vertices_ = std::move(vertices);
    geometry->triangles_ = std::move(triangles);
    geometry->uv_ = std::move(uv);
    geometry->uv2_ = std::move(uv2);
    geometry->packed_.reserve(geometry->vertices_.size() * 3);
    for (const btVector3& v : geometry->vertices_) {
        geometry->packed_.insert(geometry->packed_.end(), {v.x(), v.y(), v.z()});
    }
    geometry->array_ = std::make_unique<btTriangleIndexVertexArray>(
        geometry->triangleCount(), geometry->triangles_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(geometry->vertices_.size()), geometry->packed_.data(),
        static_cast<int>(3 * sizeof(float)));
    geometry->bvh_ = std::make_unique<btBvhTriangleMeshShape>(geometry->array_.get(), true, true);
    return geometry;
}

TriangleMeshGeometry::~TriangleMeshGeometry() = default;

void TriangleMeshGeometry::Triangle(int index, btVector3 out[3]) const {
    for (int k = 0; k < 3; ++k) {
        out[k] = vertices_[triangles_[index * 3 + k]];
    }
}

void TriangleMeshGeometry::TextureCoordsAt(int triangle, const btVector3& point, TexCoord* uv,
                                           TexCoord* uv2) const {
    btVector3 corners[3];
    Triangle(triangle, corners);
    const btVector3 weights = primitive::Barycentric(point, corners[0], corners[1], corners[2]);
    const int* indices = &triangles_[triangle * 3];
    *uv = Interpolate(uv_, indices, weights);
    *uv2 = Interpolate(uv2_, indices, weights);
}

}  // namespace engine
