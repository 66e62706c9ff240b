#pragma once

namespace engine {
class Mesh;
class MeshCollider;
}  // namespace engine

namespace Tarsel {

// Gives a green's collider the mesh as it is now: the ball rolls on it and rays report its
// triangle numbers and texture coordinates from the next query on.
void SetColliderMesh(engine::MeshCollider& collider, const engine::Mesh& mesh);

}  // namespace Tarsel
