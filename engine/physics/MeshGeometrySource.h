#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// What a mesh collider reads from the mesh it is given: positions, the triangle list of every
// sub-mesh in order (three indices a triangle, front faces wound clockwise as seen from the
// front), and the two texture-coordinate sets (empty when the mesh has none).
class MeshGeometrySource {
public:
    virtual ~MeshGeometrySource() = default;
    virtual const std::vector<Vector3>& vertices() const = 0;
    virtual const std::vector<int>& triangles() const = 0;
    virtual const std::vector<Vector2>& uv() const = 0;
    virtual const std::vector<Vector2>& uv2() const = 0;
};

}  // namespace engine
