#include "engine/render/Mesh.h"

#include <stdexcept>

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        throw std::invalid_argument("Mesh: the triangle list is not whole triangles");
    }
    for (int index : triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices_.size()) {
            throw std::invalid_argument("Mesh: a triangle names a vertex the mesh does not have");
        }
    }
    triangles_ = std::move(triangles);
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3::zero());
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const int a = triangles_[i];
        const int b = triangles_[i + 1];
        const int c = triangles_[i + 2];
        // Clockwise seen from the front in a left-handed frame: (b - a) x (c - a) faces out.
        const Vector3 face =
            Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] += face;
        normals_[b] += face;
        normals_[c] += face;
    }
    for (Vector3& n : normals_) {
        n = n.normalized();
    }
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    bounds_ = Bounds(vertices_.front(), Vector3::zero());
    for (const Vector3& v : vertices_) {
        bounds_.Encapsulate(v);
    }
}

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    normals_.clear();
    uv_.clear();
    uv2_.clear();
    bounds_ = Bounds();
}

}  // namespace engine
