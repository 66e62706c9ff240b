#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/MeshGeometrySource.h"

namespace engine {

// A triangle mesh built at run time: positions, one triangle list (three indices a triangle,
// front faces clockwise seen from the front), normals and bounds. Mesh colliders read it.
class Mesh : public Object, public MeshGeometrySource {
public:
    explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    const std::vector<Vector3>& vertices() const override { return vertices_; }
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<int>& triangles() const override { return triangles_; }
    // Throws std::invalid_argument for a list that is not whole triangles or names a vertex the
    // mesh does not have; the mesh keeps its triangles then.
    void SetTriangles(std::vector<int> triangles);
    const std::vector<Vector2>& uv() const override { return uv_; }
    const std::vector<Vector2>& uv2() const override { return uv2_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const Bounds& bounds() const { return bounds_; }

    // Each vertex's normal is the normalised sum of the normals of the faces that use it.
    void RecalculateNormals();
    void RecalculateBounds();
    void Clear();

private:
    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<Vector2> uv_;
    std::vector<Vector2> uv2_;
    std::vector<Vector3> normals_;
    Bounds bounds_;
};

}  // namespace engine
