/*
 * Turns an assigned mesh into triangle geometry and, on request, that geometry into a collision
 * shape. Assigning a mesh runs Rebuild, which replaces the geometry and marks the shape dirty;
 * BuildShape then reads the geometry and the convex flag. The geometry stays unscaled, and the
 * scale enters when a shape is built.
 */
#include "engine/physics/MeshCollider.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/TriangleMeshGeometry.h"

namespace engine {

namespace {

std::vector<TriangleMeshGeometry::TexCoord> Coords(const std::vector<Vector2>& set) {
    std::vector<TriangleMeshGeometry::TexCoord> out;
    out.reserve(set.size());
    for (const Vector2& v : set) {
        out.push_back({v.x, v.y});
    }
    return out;
}

}  // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<const MeshGeometrySource> mesh) {
    mesh_ = std::move(mesh);
    Rebuild();
}

void MeshCollider::Rebuild() {
    geometry_.reset();
    if (mesh_) {
        std::vector<btVector3> vertices;
        vertices.reserve(mesh_->vertices().size());
        for (const Vector3& v : mesh_->vertices()) {
            vertices.push_back(bullet::ToBt(v));
        }
        std::string error;
        geometry_ = TriangleMeshGeometry::Shared(std::move(vertices), mesh_->triangles(),
                                                 Coords(mesh_->uv()), Coords(mesh_->uv2()), &error);
        // Missing geometry is logged just when the mesh has triangles; an empty list passes
        // silently.
        if (!geometry_ && !mesh_->triangles().empty()) {
            Log::Error("MeshCollider on '" + gameObject().name() + "' ignores its mesh: " + error);
        }
    }
    // Also after a null mesh or a failed build, since the geometry behind the former shape is
    // gone.
    MarkShapeDirty();
}

void MeshCollider::SetConvex(bool convex) {
    // Both forms are built from the same geometry, so no Rebuild is needed.
    convex_ = convex;
    MarkShapeDirty();
}

std::shared_ptr<const CollisionShape> MeshCollider::BuildShape(const Vector3& s) const {
    if (!geometry_) {
        return nullptr;
    }
    const btVector3 scale = bullet::ToBt(s);
    if (convex_) {
        std::vector<btVector3> points;
        points.reserve(geometry_->vertices().size());
        for (const btVector3& v : geometry_->vertices()) {
            // Component by component: (1, 2, 3) at scale (2, 1, 1) becomes (2, 2, 3).
            points.push_back(v * scale);
        }
        return CollisionShape::ConvexHull(points);
    }
    return CollisionShape::TriangleMesh(geometry_, scale);
}

}  // namespace engine
