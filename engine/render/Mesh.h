#pragma once

#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Geometry that the game edits at run time: positions, two texture-coordinate sets, normals and
// the triangle lists of its sub-meshes (three indices a triangle, front faces wound clockwise as
// seen from the front). The whole triangle list is the sub-meshes' lists one after the other.
class Mesh {
public:
    explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> vertices) { vertices_ = std::move(vertices); }
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUV(std::vector<Vector2> uv) { uv_ = std::move(uv); }
    const std::vector<Vector2>& uv2() const { return uv2_; }
    void SetUV2(std::vector<Vector2> uv2) { uv2_ = std::move(uv2); }
    const std::vector<Vector3>& normals() const { return normals_; }

    // Every sub-mesh's triangles, in sub-mesh order.
    const std::vector<int>& triangles() const { return triangles_; }
    // Replaces the whole list with a single sub-mesh.
    void SetTriangles(std::vector<int> triangles);
    int subMeshCount() const { return static_cast<int>(subMeshStarts_.size()); }
    // Sets the number of sub-meshes; new ones are empty, dropped ones lose their triangles.
    void SetSubMeshCount(int count);
    // Empty for an index outside the sub-meshes.
    std::vector<int> GetTriangles(int subMesh) const;
    // Ignored for an index outside the sub-meshes.
    void SetTriangles(const std::vector<int>& triangles, int subMesh);

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Area-weighted vertex normals from the triangles; unused vertices point up.
    void RecalculateNormals();
    // Keeps vertex and triangle order as they are: the game relies on triangle numbers.
    void Optimize() {}

private:
    std::size_t SubMeshEnd(int subMesh) const;

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<Vector2> uv2_;
    std::vector<Vector3> normals_;
    std::vector<int> triangles_;
    std::vector<std::size_t> subMeshStarts_{0};
    Bounds bounds_;
};

}  // namespace engine
