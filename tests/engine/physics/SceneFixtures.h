/*
 * Shared helpers that build small physics scenes for the tests in a line or two each. Shapes are
 * created first, placed with At, and turned into colliders by AddStatic or, with a body, by
 * AddBall; StepN then advances the scene. AddStatic returns a collider id but AddBall returns a
 * body id, so the two must not be mixed up.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/CollisionShape.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/TriangleMeshGeometry.h"

namespace engine::test {

// Seconds per step, so 50 steps make one second.
constexpr float kStep = 0.02f;

// A flat grid of quads in the y = 0 plane, front faces up, from (0, 0) to (sizeX, sizeZ);
// 2 * cellsX * cellsZ triangles. Texture coordinates run 0..1 across it (uv2 doubles them).
inline std::shared_ptr<TriangleMeshGeometry> GridGeometry(int cellsX, int cellsZ, float sizeX,
                                                          float sizeZ) {
    std::vector<btVector3> vertices;
    std::vector<TriangleMeshGeometry::TexCoord> uv;
    std::vector<TriangleMeshGeometry::TexCoord> uv2;
    for (int z = 0; z <= cellsZ; ++z) {
        for (int x = 0; x <= cellsX; ++x) {
            // Both cell counts must be at least 1: with none, this is 0 / 0 and the positions
            // become NaN.
            const float u = static_cast<float>(x) / static_cast<float>(cellsX);
            const float v = static_cast<float>(z) / static_cast<float>(cellsZ);
            vertices.emplace_back(u * sizeX, 0.0f, v * sizeZ);
            uv.push_back({u, v});
            uv2.push_back({2 * u, 2 * v});
        }
    }
    std::vector<int> triangles;
    // Matches the order in which the vertices were added, row by row along x with cellsX + 1 in
    // each row.
    auto index = [cellsX](int x, int z) { return z * (cellsX + 1) + x; };
    for (int z = 0; z < cellsZ; ++z) {
        for (int x = 0; x < cellsX; ++x) {
            const int a = index(x, z);
            const int b = index(x, z + 1);
            const int c = index(x + 1, z);
            const int d = index(x + 1, z + 1);
            // Cell (x, z) therefore owns triangles 2 * (z * cellsX + x) and the next one. Tests
            // rely on this numbering.
            triangles.insert(triangles.end(), {a, b, c, b, d, c});
        }
    }
    return TriangleMeshGeometry::Create(std::move(vertices), std::move(triangles), std::move(uv),
                                        std::move(uv2), nullptr);
}

inline btTransform At(const btVector3& position,
                      const btQuaternion& rotation = btQuaternion::getIdentity()) {
    return btTransform(rotation, position);
}

// A dynamic body with one sphere collider; returns the body id (its collider is the last one).
inline int AddBall(PhysicsScene& scene, const btVector3& position, float radius,
                   int* colliderOut = nullptr) {
    const int body = scene.CreateBody(nullptr);
    scene.SetBodyPose(body, position, btQuaternion::getIdentity());
    const int collider = scene.CreateCollider(CollisionShape::Sphere(radius), nullptr);
    // The identity offset centres the sphere on the body.
    scene.AttachCollider(collider, body, btTransform::getIdentity());
    if (colliderOut != nullptr) {
        *colliderOut = collider;
    }
    return body;
}

// The collider is never attached to a body, so its pose is set directly and stepping does not move
// it.
inline int AddStatic(PhysicsScene& scene, std::shared_ptr<const CollisionShape> shape,
                     const btTransform& pose) {
    const int collider = scene.CreateCollider(std::move(shape), nullptr);
    scene.SetColliderPose(collider, pose);
    return collider;
}

inline void StepN(PhysicsScene& scene, int steps) {
    for (int i = 0; i < steps; ++i) {
        scene.Step(kStep);
    }
}

}  // namespace engine::test
