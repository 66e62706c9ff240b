/*
 * Builds the pieces of a golf course as scene objects, each with the tag, layer and collider that
 * tell it apart. Ground and greens are flat meshes, laid once on the terrain layer and, for a
 * course surface, again on the surface layer; the other pieces are boxes made by Slab. The running
 * number pieces_ is shared by most builders and keeps their names apart. The constructor
 * configures the course layers before any piece is made.
 */
#include "tests/support/CourseKit.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshGeometrySource.h"
#include "scenes/BallAssembly.h"

namespace golftest {

namespace {

// Flat quads in the object's y = 0 plane, front faces up.
class QuadMesh : public engine::MeshGeometrySource {
public:
    // The rectangle [x0, x1] x [z0, z1].
    void AddQuad(float x0, float z0, float x1, float z1) {
        // Indices count from the vertices already present, so a second quad uses 4 to 7. The
        // winding gives an upward normal while x0 < x1 and z0 < z1; swapping one pair turns the
        // face down.
        const int base = static_cast<int>(positions_.size());
        positions_.emplace_back(x0, 0.0f, z0);
        positions_.emplace_back(x0, 0.0f, z1);
        positions_.emplace_back(x1, 0.0f, z0);
        positions_.emplace_back(x1, 0.0f, z1);
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
    }
    const std::vector<engine::Vector3>& vertices() const override { return positions_; }
    const std::vector<int>& triangles() const override { return indices_; }
    const std::vector<engine::Vector2>& uv() const override { return none_; }
    const std::vector<engine::Vector2>& uv2() const override { return none_; }

private:
    std::vector<engine::Vector3> positions_;
    std::vector<int> indices_;
    std::vector<engine::Vector2> none_;
};

engine::SceneObject& MeshPiece(const std::string& name, const std::string& tag, int layer,
                               const engine::Vector3& centre, const engine::Quaternion& rotation,
                               std::shared_ptr<const QuadMesh> mesh) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.SetTag(tag);
    object.SetLayer(layer);
    object.transform().SetPositionAndRotation(centre, rotation);
    object.AddComponent<engine::MeshCollider>().SetSharedMesh(std::move(mesh));
    return object;
}

}  // namespace

CourseKit::CourseKit() {
    Tarsel::Scenes::CourseLayers::Configure();
}

// `centre` is the middle of the box, not its top: callers that know the top face pass a point half
// the height lower.
engine::SceneObject& CourseKit::Slab(const std::string& name, const std::string& tag, int layer,
                                     const engine::Vector3& centre, const engine::Vector3& size,
                                     bool trigger) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.SetTag(tag);
    object.SetLayer(layer);
    object.transform().SetPosition(centre);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return object;
}

// The quad tilts about the x axis through its centre, so the height at `centre` stays put while
// the z edges move: with size 10 and 30 degrees, by 5 * sin 30 = 2.5.
engine::SceneObject& CourseKit::Ground(const std::string& tag, const engine::Vector3& centre,
                                       float size, float slopeDegrees) {
    auto mesh = std::make_shared<QuadMesh>();
    const float h = size * 0.5f;
    mesh->AddQuad(-h, -h, h, h);
    const engine::Quaternion tilt = engine::Quaternion::Euler(-slopeDegrees, 0.0f, 0.0f);
    const std::string name = "Ground" + std::to_string(++pieces_) + "_" + tag;
    engine::SceneObject& terrain = MeshPiece(name, "terrain", kTerrainLayer, centre, tilt, mesh);
    // Plain terrain is one object. Any other tag gets a second object with the same mesh and pose
    // on the surface layer, and that one is returned.
    if (tag == "terrain") {
        return terrain;
    }
    return MeshPiece(name + "_surface", tag, kSurfaceLayer, centre, tilt, mesh);
}

engine::SceneObject& CourseKit::GreenWithCup(const engine::Vector3& centre, float size,
                                             const engine::Vector3& cup, int number) {
    const float h = size * 0.5f;
    const float c = kCupSize * 0.5f;
    // The cup's square, in the green's own space.
    const float cx0 = cup.x - centre.x - c;
    const float cx1 = cup.x - centre.x + c;
    const float cz0 = cup.z - centre.z - c;
    const float cz1 = cup.z - centre.z + c;
    auto ground = std::make_shared<QuadMesh>();
    // Four strips leave the cup's square open: two run the full depth on either side in x, and two
    // fill the gap before and behind it. With h = 5 and a square from -0.1 to 0.1, the first
    // covers x from -5 to -0.1. The cup has to lie inside the green, or a strip's range reverses
    // and its face points down.
    ground->AddQuad(-h, -h, cx0, h);
    ground->AddQuad(cx1, -h, h, h);
    ground->AddQuad(cx0, -h, cx1, cz0);
    ground->AddQuad(cx0, cz1, cx1, h);
    auto surface = std::make_shared<QuadMesh>();
    // The surface quad has no opening, so the green's surface layer continues across the cup while
    // the terrain layer is open there.
    surface->AddQuad(-h, -h, h, h);
    const std::string name = "Green" + std::to_string(++pieces_);
    MeshPiece(name, "terrain", kTerrainLayer, centre, engine::Quaternion::identity(), ground);
    engine::SceneObject& green = MeshPiece(name + "_surface", "green", kSurfaceLayer, centre,
                                           engine::Quaternion::identity(), surface);

    // The cup: a floor and four walls on the terrain layer, the cup collider on the floor.
    const float wall = 0.02f;
    // The rim takes its height from the green; cup.y is not used.
    const engine::Vector3 rim(cup.x, centre.y, cup.z);
    const engine::Vector3 floorTop = rim - engine::Vector3(0.0f, kCupDepth, 0.0f);
    // Lowered by half its thickness so that its top face lies exactly kCupDepth below the rim, and
    // widened by a wall on each side to reach under the walls.
    Slab(name + "_cupFloor", "terrain", kTerrainLayer, floorTop - engine::Vector3(0, wall / 2, 0),
         engine::Vector3(kCupSize + 2 * wall, wall, kCupSize + 2 * wall), false);
    const engine::Vector3 wallCentre = rim - engine::Vector3(0.0f, kCupDepth / 2, 0.0f);
    // Puts each wall's inner face flush with the edge of the opening, half a wall thickness inside
    // the wall's centre.
    const float offset = c + wall / 2;
    Slab(name + "_cupWall", "terrain", kTerrainLayer, wallCentre + engine::Vector3(offset, 0, 0),
         engine::Vector3(wall, kCupDepth, kCupSize), false);
    Slab(name + "_cupWall", "terrain", kTerrainLayer, wallCentre - engine::Vector3(offset, 0, 0),
         engine::Vector3(wall, kCupDepth, kCupSize), false);
    // The two walls across z are longer by a wall thickness at each end, which closes the corners
    // the x walls leave open.
    Slab(name + "_cupWall", "terrain", kTerrainLayer, wallCentre + engine::Vector3(0, 0, offset),
         engine::Vector3(kCupSize + 2 * wall, kCupDepth, wall), false);
    Slab(name + "_cupWall", "terrain", kTerrainLayer, wallCentre - engine::Vector3(0, 0, offset),
         engine::Vector3(kCupSize + 2 * wall, kCupDepth, wall), false);
    CupCollider(floorTop, number);
    // A trigger around the rim, reaching 0.3 above and below it and 0.5 to each side.
    Slab(name + "_holeHelper", "holeHelper", kTriggerLayer, rim, engine::Vector3(1.0f, 0.6f, 1.0f),
         true);
    return green;
}

engine::SceneObject& CourseKit::CupCollider(const engine::Vector3& bottom, int number) {
    const std::string name = number < 0 ? std::string("Hole") : "Hole_" + std::to_string(number);
    engine::SceneObject& hole = engine::SceneObject::Create(name);
    hole.SetTag("hole");
    hole.SetLayer(kCupLayer);
    // Half the box's 0.02 height below `bottom`, so the trigger's top face is level with the cup
    // floor and its volume lies within the floor slab.
    hole.transform().SetPosition(bottom - engine::Vector3(0.0f, 0.01f, 0.0f));
    auto& box = hole.AddComponent<engine::BoxCollider>();
    box.SetSize(engine::Vector3(kCupSize, 0.02f, kCupSize));
    box.SetIsTrigger(true);
    return hole;
}

// `centre` lies on the water's surface. With depth 2 at height 0, the bed is laid at -2 and the
// trigger box, centred at -1, fills the space between.
engine::SceneObject& CourseKit::Water(const engine::Vector3& centre, float size, float depth) {
    Ground("terrain", centre - engine::Vector3(0.0f, depth, 0.0f), size);
    return Slab("Water" + std::to_string(++pieces_), "water", kWaterLayer,
                centre - engine::Vector3(0.0f, depth / 2, 0.0f), engine::Vector3(size, depth, size),
                true);
}

// The trigger hovers over the ground, from 0.4 to 0.6 above `centre`.
engine::SceneObject& CourseKit::HazardMarker(const engine::Vector3& centre, float size) {
    return Slab("Hazard" + std::to_string(++pieces_), "Untagged", kLateralHazardLayer,
                centre + engine::Vector3(0.0f, 0.5f, 0.0f), engine::Vector3(size, 0.2f, size),
                true);
}

engine::SceneObject& CourseKit::SceneBounds(const engine::Vector3& centre,
                                            const engine::Vector3& size) {
    return Slab("SceneBounds" + std::to_string(++pieces_), "sceneBounds", kTriggerLayer, centre,
                size, true);
}

// The trunk is solid and the leaves are a trigger cube resting on it: with a trunk of 3 and leaves
// of 2, the leaves span heights 3 to 5. The trunk is returned.
engine::SceneObject& CourseKit::Tree(const engine::Vector3& base, float trunkHeight,
                                     float leavesSize) {
    const std::string name = "Tree" + std::to_string(++pieces_);
    engine::SceneObject& trunk = Slab(name + "_trunk", "treeTrunk", kObstacleLayer,
                                      base + engine::Vector3(0.0f, trunkHeight / 2, 0.0f),
                                      engine::Vector3(0.3f, trunkHeight, 0.3f), false);
    Slab(name + "_leaves", "treeLeaves", kTriggerLayer,
         base + engine::Vector3(0.0f, trunkHeight + leavesSize / 2, 0.0f),
         engine::Vector3(leavesSize, leavesSize, leavesSize), true);
    return trunk;
}

engine::SceneObject& CourseKit::TeePeg(const engine::Vector3& top) {
    // Centred half the peg's 0.05 height down, so a ball set at `top` rests on its upper face.
    return Slab("Tee", "terrain", kTerrainLayer, top - engine::Vector3(0.0f, 0.025f, 0.0f),
                engine::Vector3(0.01f, 0.05f, 0.01f), false);
}

void CourseKit::SetMasks(Tarsel::BallState& ball) {
    Tarsel::Scenes::SetBallMasks(ball);
}

void CourseKit::EquipBall(Tarsel::BallState& ball) {
    Tarsel::Scenes::AddBallBody(ball);
}

}  // namespace golftest
