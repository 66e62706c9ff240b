#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/MeshGeometrySource.h"

namespace engine {
class Scene;
class SceneObject;
class TerrainData;
}  // namespace engine

namespace Tarsel::Scenes {

// Flat quads in the object's y = 0 plane, front faces up: the course's ground and lie surfaces.
class QuadMesh : public engine::MeshGeometrySource {
public:
    // The rectangle [x0, x1] x [z0, z1].
    void AddQuad(float x0, float z0, float x1, float z1);
    // The rectangle with a square hole of side `hole` centred on (cx, cz), which must lie inside.
    void AddQuadWithHole(float x0, float z0, float x1, float z1, float cx, float cz, float hole);

    const std::vector<engine::Vector3>& vertices() const override { return positions_; }
    const std::vector<int>& triangles() const override { return indices_; }
    const std::vector<engine::Vector2>& uv() const override { return none_; }
    const std::vector<engine::Vector2>& uv2() const override { return none_; }

private:
    std::vector<engine::Vector3> positions_;
    std::vector<int> indices_;
    std::vector<engine::Vector2> none_;
};

// Pieces of course ground. Every piece is created in `scene`, or in the active scene when it is
// null.
class CourseGround {
public:
    static constexpr float kCupSize = 0.108f;
    static constexpr float kCupDepth = 0.1f;

    explicit CourseGround(engine::Scene* scene) : scene_(scene) {}

    // A mesh collider with the tag on the layer.
    engine::SceneObject& MeshPiece(const std::string& name, const std::string& tag, int layer,
                                   const engine::Vector3& centre,
                                   const engine::Quaternion& rotation,
                                   std::shared_ptr<const QuadMesh> mesh);
    // A height-field collider with the tag on the layer, its first sample at `corner`.
    engine::SceneObject& GridPiece(const std::string& name, const std::string& tag, int layer,
                                   const engine::Vector3& corner,
                                   std::shared_ptr<engine::TerrainData> data);
    // A box collider of `size` centred at `centre`.
    engine::SceneObject& Slab(const std::string& name, const std::string& tag, int layer,
                              const engine::Vector3& centre, const engine::Vector3& size,
                              bool trigger);
    // Under the terrain's square hole at `rim`: the cup's floor and walls on the terrain layer,
    // the cup collider on its floor, and the "holeHelper" volume around it.
    void Cup(const std::string& name, const engine::Vector3& rim, int number);
    // The cup collider ("hole", named "Hole_<number>"; just "Hole" for a number below 0) with its
    // top at `bottom`.
    engine::SceneObject& CupCollider(const engine::Vector3& bottom, int number);
    // A trunk of the given height standing at `base` and a cube of leaves on top of it.
    engine::SceneObject& Tree(const std::string& name, const engine::Vector3& base,
                              float trunkHeight, float leavesSize);

private:
    engine::SceneObject& Create(const std::string& name);
    engine::Scene* scene_;
};

}  // namespace Tarsel::Scenes
