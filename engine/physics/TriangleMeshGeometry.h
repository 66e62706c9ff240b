#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <LinearMath/btVector3.h>

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace engine {

class MeshGrid;

// Triangles of a mesh collider with the bounding-volume tree that queries walk. Immutable once
// built: an edited mesh is rebuilt into a new geometry and swapped in, so queries that hold the
// old one stay valid.
class TriangleMeshGeometry {
public:
    using TexCoord = std::array<float, 2>;

    // Validates the lists (indices in range, finite positions, texture coordinates either absent or
    // one per vertex); on bad input returns null and says why in *error.
    static std::shared_ptr<TriangleMeshGeometry> Create(std::vector<btVector3> vertices,
                                                        std::vector<int> triangles,
                                                        std::vector<TexCoord> uv,
                                                        std::vector<TexCoord> uv2,
                                                        std::string* error);
    // The same, shared: colliders given equal lists (a hole's terrain on every reload, one mesh
    // under several colliders) get one geometry, so its tree is built once. The few geometries
    // asked for last stay built after their colliders are gone.
    static std::shared_ptr<const TriangleMeshGeometry> Shared(std::vector<btVector3> vertices,
                                                              std::vector<int> triangles,
                                                              std::vector<TexCoord> uv,
                                                              std::vector<TexCoord> uv2,
                                                              std::string* error);
    // How many geometries Shared keeps built with no collider using them.
    static constexpr std::size_t kKeptUnused = 4;
    ~TriangleMeshGeometry();
    TriangleMeshGeometry(const TriangleMeshGeometry&) = delete;
    TriangleMeshGeometry& operator=(const TriangleMeshGeometry&) = delete;

    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
    const std::vector<btVector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    void Triangle(int index, btVector3 out[3]) const;

    // Texture coordinates at a point of a triangle, interpolated barycentrically; a missing set
    // reads as zeros.
    void TextureCoordsAt(int triangle, const btVector3& point, TexCoord* uv, TexCoord* uv2) const;

    btBvhTriangleMeshShape* bvh() const { return bvh_.get(); }
    // The flat grid the step's box and ray queries walk, null for a mesh that is not
    // terrain-like (those go through the tree). Built with the geometry.
    const MeshGrid* grid() const { return grid_.get(); }

private:
    TriangleMeshGeometry() = default;

    std::vector<btVector3> vertices_;
    std::vector<float> packed_;
    std::vector<int> triangles_;
    std::vector<TexCoord> uv_;
    std::vector<TexCoord> uv2_;
    std::unique_ptr<btTriangleIndexVertexArray> array_;
    std::unique_ptr<btBvhTriangleMeshShape> bvh_;
    std::unique_ptr<MeshGrid> grid_;
};

}  // namespace engine
