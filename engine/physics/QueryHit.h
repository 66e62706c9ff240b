#pragma once

#include <array>

#include <LinearMath/btVector3.h>

namespace engine {

// What a ray or sweep query found. The triangle and texture coordinates are set for mesh
// colliders only (triangleIndex -1 otherwise).
struct QueryHit {
    int collider = -1;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};
    float distance = 0.0f;
    int triangleIndex = -1;
    btVector3 barycentric{0, 0, 0};
    std::array<float, 2> uv{0.0f, 0.0f};
    std::array<float, 2> uv2{0.0f, 0.0f};
};

}  // namespace engine
