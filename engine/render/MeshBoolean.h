#pragma once

#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Boolean operations on closed meshes (constructive solid geometry over binary space
// partitions). The inputs are placed in world space by their matrices; each sub-mesh keeps its
// material. The result is in world space, one sub-mesh per material it still shows.
class MeshBoolean {
public:
    struct Solid {
        const Mesh* mesh = nullptr;
        Matrix4x4 localToWorld = Matrix4x4::identity();
        std::vector<std::shared_ptr<Material>> materials;  // by sub-mesh
    };
    struct Result {
        std::shared_ptr<Mesh> mesh;
        std::vector<std::shared_ptr<Material>> materials;  // by sub-mesh of mesh
    };

    // What of `left` lies outside `right`.
    static Result Subtract(const Solid& left, const Solid& right);
};

}  // namespace engine
