/*
 * Makes the colliders a hole is put together from: flat meshes, height grids, boxes, cups and
 * trees. Objects come from Create or, for a tree's drawn trunk, directly from SceneObject, and the
 * piece builders then set tag, layer, place and collider. Slab is the base for cups and trees,
 * with its trigger flag separating solid parts from volumes that only detect. QuadMesh gathers the
 * quads for a mesh piece and can leave a square opening for a cup.
 */
#include "scenes/CourseGround.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/CourseLayers.h"

namespace Tarsel::Scenes {

// Both triangles are wound so that their edge cross product points up, provided x0 < x1 and z0 <
// z1; swapping one pair turns the quad over.
void QuadMesh::AddQuad(float x0, float z0, float x1, float z1) {
    // Read before the corners are added, since indices count from the first new vertex: the second
    // quad uses 4, 5, 6 and 5, 7, 6.
    const int base = static_cast<int>(positions_.size());
    positions_.emplace_back(x0, 0.0f, z0);
    positions_.emplace_back(x0, 0.0f, z1);
    positions_.emplace_back(x1, 0.0f, z0);
    positions_.emplace_back(x1, 0.0f, z1);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
}

// Two strips run the full depth on either side and two short ones close the middle column. For a 0
// to 10 square with a 0.1 hole at (5, 5), the sides end at x = 4.95 and start at 5.05. The hole
// must lie inside the rectangle, or a strip gets reversed corners.
void QuadMesh::AddQuadWithHole(float x0, float z0, float x1, float z1, float cx, float cz,
                               float hole) {
    const float h = hole * 0.5f;
    AddQuad(x0, z0, cx - h, z1);
    AddQuad(cx + h, z0, x1, z1);
    AddQuad(cx - h, z0, cx + h, cz - h);
    AddQuad(cx - h, cz + h, cx + h, z1);
}

engine::SceneObject& CourseGround::Create(const std::string& name) {
    return scene_ != nullptr ? scene_->CreateObject(name) : engine::SceneObject::Create(name);
}

// The mesh is shared and read-only, so several pieces can use one; its quads lie at y = 0, and any
// slope comes from the rotation.
engine::SceneObject& CourseGround::MeshPiece(const std::string& name, const std::string& tag,
                                             int layer, const engine::Vector3& centre,
                                             const engine::Quaternion& rotation,
                                             std::shared_ptr<const QuadMesh> mesh) {
    engine::SceneObject& object = Create(name);
    object.SetTag(tag);
    object.SetLayer(layer);
    object.transform().SetPositionAndRotation(centre, rotation);
    object.AddComponent<engine::MeshCollider>().SetSharedMesh(std::move(mesh));
    return object;
}

// Placed by its corner and without rotation, unlike a mesh piece or a slab, which are placed by
// their centre.
engine::SceneObject& CourseGround::GridPiece(const std::string& name, const std::string& tag,
                                             int layer, const engine::Vector3& corner,
                                             std::shared_ptr<engine::TerrainData> data) {
    engine::SceneObject& object = Create(name);
    object.SetTag(tag);
    object.SetLayer(layer);
    object.transform().SetPosition(corner);
    object.AddComponent<engine::TerrainCollider>().SetTerrainData(std::move(data));
    return object;
}

// The size is the full extent around the centre, so a surface wanted at height y needs its centre
// at y - size.y / 2.
engine::SceneObject& CourseGround::Slab(const std::string& name, const std::string& tag, int layer,
                                        const engine::Vector3& centre, const engine::Vector3& size,
                                        bool trigger) {
    engine::SceneObject& object = Create(name);
    object.SetTag(tag);
    object.SetLayer(layer);
    object.transform().SetPosition(centre);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return object;
}

// Everything is measured down from the rim, which should be at the green's height. The opening in
// the green should be kCupSize wide, so that its edges line up with the inner wall faces.
void CourseGround::Cup(const std::string& name, const engine::Vector3& rim, int number) {
    constexpr float kWall = 0.02f;
    constexpr int kTerrain = CourseLayers::kTerrain;
    const float c = kCupSize * 0.5f;
    const engine::Vector3 floorTop = rim - engine::Vector3(0.0f, kCupDepth, 0.0f);
    // Wider than the cup by a wall's thickness on each side, so the floor reaches under the walls
    // and leaves no gap at their feet.
    Slab(name + "_cupFloor", "terrain", kTerrain, floorTop - engine::Vector3(0, kWall / 2, 0),
         engine::Vector3(kCupSize + 2 * kWall, kWall, kCupSize + 2 * kWall), false);
    // The walls stand under the green around the hole. Their tops stop short of the rim: a ball
    // rolling past the hole sinks into the green by up to a few millimetres in a step before its
    // contact lifts it, and a wall's top edge level with the green would stop it there like a
    // kerb. The green's own cut edge is the rim.
    constexpr float kWallDrop = 0.006f;
    const float wallHeight = kCupDepth - kWallDrop;
    const engine::Vector3 wallCentre = floorTop + engine::Vector3(0.0f, wallHeight / 2, 0.0f);
    // Adding half the wall's thickness puts its inner face exactly c from the cup's axis.
    const float offset = c + kWall / 2;
    const engine::Vector3 sideWall(kWall, wallHeight, kCupSize);
    // The end walls are longer by two thicknesses to close the corners that the side walls leave
    // open.
    const engine::Vector3 endWall(kCupSize + 2 * kWall, wallHeight, kWall);
    Slab(name + "_cupWall", "terrain", kTerrain, wallCentre + engine::Vector3(offset, 0, 0),
         sideWall, false);
    Slab(name + "_cupWall", "terrain", kTerrain, wallCentre - engine::Vector3(offset, 0, 0),
         sideWall, false);
    Slab(name + "_cupWall", "terrain", kTerrain, wallCentre + engine::Vector3(0, 0, offset),
         endWall, false);
    Slab(name + "_cupWall", "terrain", kTerrain, wallCentre - engine::Vector3(0, 0, offset),
         endWall, false);
    // The cup's volume reaches a ball wherever it comes to rest inside, on the floor or wedged
    // against a wall above it.
    engine::SceneObject& cup = CupCollider(floorTop, number);
    // CupCollider leaves its box with the top just touching the floor. Raised and made 0.06 high,
    // it spans from 0.02 below the floor to 0.04 above it.
    cup.transform().SetPosition(floorTop + engine::Vector3(0.0f, 0.01f, 0.0f));
    cup.GetComponent<engine::BoxCollider>()->SetSize(engine::Vector3(kCupSize, 0.06f, kCupSize));
    Slab(name + "_holeHelper", "holeHelper", CourseLayers::kTrigger, rim,
         engine::Vector3(1.0f, 0.6f, 1.0f), true);
}

engine::SceneObject& CourseGround::CupCollider(const engine::Vector3& bottom, int number) {
    // Any negative number gives the plain name; zero still gives "Hole_0".
    const std::string name = number < 0 ? std::string("Hole") : "Hole_" + std::to_string(number);
    return Slab(name, "hole", CourseLayers::kCup, bottom - engine::Vector3(0.0f, 0.01f, 0.0f),
                engine::Vector3(kCupSize, 0.02f, kCupSize), true);
}

// The base is the point on the ground. With a trunk of 3 and leaves of 4, the trunk's centre is at
// 1.5 and the leaves' at 5, so they span 3 to 7 and meet the trunk's top.
engine::SceneObject& CourseGround::Tree(const std::string& name, const engine::Vector3& base,
                                        float trunkHeight, float leavesSize) {
    engine::SceneObject& trunk = Slab(name + "_trunk", "treeTrunk", CourseLayers::kObstacle,
                                      base + engine::Vector3(0.0f, trunkHeight / 2, 0.0f),
                                      engine::Vector3(0.3f, trunkHeight, 0.3f), false);
    engine::SceneObject& leaves =
        Slab(name + "_leaves", "treeLeaves", CourseLayers::kTrigger,
             base + engine::Vector3(0.0f, trunkHeight + leavesSize / 2, 0.0f),
             engine::Vector3(leavesSize, leavesSize, leavesSize), true);
    // The tree is drawn by its children, so that the obstacle clearer hides the whole tree with
    // the trunk's collider.
    engine::SceneObject::Create("TrunkModel", trunk.transform())
        .AddComponent<engine::MeshRenderer>();
    // Keeping the world position matters here: the leaves were placed in world space, while the
    // trunk's origin is halfway up its height.
    leaves.transform().SetParent(&trunk.transform(), true);
    leaves.AddComponent<engine::MeshRenderer>();
    return trunk;
}

}  // namespace Tarsel::Scenes
