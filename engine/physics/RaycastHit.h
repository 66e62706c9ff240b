#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// What a ray or sphere cast hit. The pointers stay valid for the rest of the frame.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    // Mesh colliders only: the triangle's index in the mesh's triangle list (-1 otherwise), the
    // hit's barycentric weights and its two sets of texture coordinates.
    int triangleIndex = -1;
    Vector3 barycentricCoordinate;
    Vector2 textureCoord;
    Vector2 textureCoord2;

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
