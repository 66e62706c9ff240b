#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::SetTriangles(std::vector<int> triangles) {
    triangles_ = std::move(triangles);
    subMeshStarts_.assign(1, 0);
}

void Mesh::SetSubMeshCount(int count) {
    count = std::max(count, 1);
    if (count < subMeshCount()) {
        triangles_.resize(subMeshStarts_[static_cast<std::size_t>(count)]);
        subMeshStarts_.resize(static_cast<std::size_t>(count));
    }
    while (subMeshCount() < count) {
        subMeshStarts_.push_back(triangles_.size());
    }
}

std::size_t Mesh::SubMeshEnd(int subMesh) const {
    const auto next = static_cast<std::size_t>(subMesh) + 1;
    return next < subMeshStarts_.size() ? subMeshStarts_[next] : triangles_.size();
}

std::vector<int> Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        return {};
    }
    const auto begin = triangles_.begin() + static_cast<std::ptrdiff_t>(
                                                subMeshStarts_[static_cast<std::size_t>(subMesh)]);
    const auto end = triangles_.begin() + static_cast<std::ptrdiff_t>(SubMeshEnd(subMesh));
    return {begin, end};
}

void Mesh::SetTriangles(const std::vector<int>& triangles, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        return;
    }
    const std::size_t start = subMeshStarts_[static_cast<std::size_t>(subMesh)];
    const std::size_t end = SubMeshEnd(subMesh);
    triangles_.erase(triangles_.begin() + static_cast<std::ptrdiff_t>(start),
                     triangles_.begin() + static_cast<std::ptrdiff_t>(end));
    triangles_.insert(triangles_.begin() + static_cast<std::ptrdiff_t>(start), triangles.begin(),
                      triangles.end());
    const std::ptrdiff_t grown =
        static_cast<std::ptrdiff_t>(triangles.size()) - static_cast<std::ptrdiff_t>(end - start);
    for (std::size_t k = static_cast<std::size_t>(subMesh) + 1; k < subMeshStarts_.size(); ++k) {
        subMeshStarts_[k] =
            static_cast<std::size_t>(static_cast<std::ptrdiff_t>(subMeshStarts_[k]) + grown);
    }
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices_.front();
    Vector3 hi = vertices_.front();
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3::zero());
    const std::size_t n = vertices_.size();
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const auto a = static_cast<std::size_t>(triangles_[t]);
        const auto b = static_cast<std::size_t>(triangles_[t + 1]);
        const auto c = static_cast<std::size_t>(triangles_[t + 2]);
        if (a >= n || b >= n || c >= n) {
            continue;
        }
        // Clockwise front faces: (b - a) x (c - a) points out of the front.
        const Vector3 face =
            Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] += face;
        normals_[b] += face;
        normals_[c] += face;
    }
    for (Vector3& normal : normals_) {
        normal = normal.sqrMagnitude() > 0.0f ? normal.normalized() : Vector3::up();
    }
}

}  // namespace engine
