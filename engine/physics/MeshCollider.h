#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/MeshGeometrySource.h"

namespace engine {

class TriangleMeshGeometry;

// A collider made of a mesh's triangles (or, when convex, of their hull). It takes the mesh as it
// is when assigned: a mesh edited at run time is seen once it is assigned again or Rebuild runs.
// Ray hits on it carry the triangle index and texture coordinates.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<const MeshGeometrySource>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<const MeshGeometrySource> mesh);
    void Rebuild();

    bool convex() const { return convex_; }
    void SetConvex(bool convex);

    std::shared_ptr<const CollisionShape> BuildShape(const Vector3& lossyScale) const override;

private:
    std::shared_ptr<const MeshGeometrySource> mesh_;
    std::shared_ptr<const TriangleMeshGeometry> geometry_;
    bool convex_ = false;
};

}  // namespace engine
