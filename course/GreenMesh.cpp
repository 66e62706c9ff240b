/*
 * Hands a collider a frozen copy of a render mesh through the geometry interface that the physics
 * side reads.
 */
#include "course/GreenMesh.h"

#include <memory>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshGeometrySource.h"
#include "engine/render/Mesh.h"

namespace Tarsel {

namespace {

// The collider keeps its own copy, so that later edits reach it only when given again.
class MeshSnapshot : public engine::MeshGeometrySource {
public:
    // All four arrays are copied together, so triangle numbers and texture coordinates keep
    // matching each other while the source mesh is edited.
    explicit MeshSnapshot(const engine::Mesh& mesh)
        : vertices_(mesh.vertices()),
          triangles_(mesh.triangles()),
          uv_(mesh.uv()),
          uv2_(mesh.uv2()) {}
    const std::vector<engine::Vector3>& vertices() const override { return vertices_; }
    const std::vector<int>& triangles() const override { return triangles_; }
    const std::vector<engine::Vector2>& uv() const override { return uv_; }
    const std::vector<engine::Vector2>& uv2() const override { return uv2_; }

private:
    std::vector<engine::Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<engine::Vector2> uv_;
    std::vector<engine::Vector2> uv2_;
};

}  // namespace

void SetColliderMesh(engine::MeshCollider& collider, const engine::Mesh& mesh) {
    // Each call copies the whole mesh into a new snapshot, whose shared ownership lets it outlive
    // this function.
    collider.SetSharedMesh(std::make_shared<MeshSnapshot>(mesh));
}

}  // namespace Tarsel
