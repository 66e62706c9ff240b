/*
 * Builds pieces of course geometry on demand: ground, greens with a cup, water, trees and marker
 * volumes. Each call goes through a short-lived CourseGround made with a null argument, so the kit
 * itself keeps only the running count that numbers most pieces. The constructor configures the
 * course layers before a piece can be placed on one.
 */
#include "kits/CourseKit.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "scenes/BallAssembly.h"
#include "scenes/CourseGround.h"

namespace golftest {

using Tarsel::Scenes::CourseGround;
using Tarsel::Scenes::QuadMesh;

CourseKit::CourseKit() {
    Tarsel::Scenes::CourseLayers::Configure();
}

engine::SceneObject& CourseKit::Slab(const std::string& name, const std::string& tag, int layer,
                                     const engine::Vector3& centre, const engine::Vector3& size,
                                     bool trigger) {
    return CourseGround(nullptr).Slab(name, tag, layer, centre, size, trigger);
}

// Plain terrain is a single mesh. With another tag the same mesh is laid twice at the same place
// and tilt, once as terrain and once on the surface layer under that tag, and the surface piece is
// the one returned.
engine::SceneObject& CourseKit::Ground(const std::string& tag, const engine::Vector3& centre,
                                       float size, float slopeDegrees) {
    auto mesh = std::make_shared<QuadMesh>();
    const float h = size * 0.5f;
    mesh->AddQuad(-h, -h, h, h);
    const engine::Quaternion tilt = engine::Quaternion::Euler(-slopeDegrees, 0.0f, 0.0f);
    // The count rises once per call, so both pieces share a number: a third piece tagged green
    // gives "Ground3_green" and "Ground3_green_surface".
    const std::string name = "Ground" + std::to_string(++pieces_) + "_" + tag;
    CourseGround ground(nullptr);
    engine::SceneObject& terrain =
        ground.MeshPiece(name, "terrain", kTerrainLayer, centre, tilt, mesh);
    if (tag == "terrain") {
        return terrain;
    }
    return ground.MeshPiece(name + "_surface", tag, kSurfaceLayer, centre, tilt, mesh);
}

engine::SceneObject& CourseKit::GreenWithCup(const engine::Vector3& centre, float size,
                                             const engine::Vector3& cup, int number) {
    const float h = size * 0.5f;
    auto ground = std::make_shared<QuadMesh>();
    // Only the terrain mesh has the hole; the surface mesh stays whole. The hole is given relative
    // to the centre: a cup at x 12 on a green centred at x 10 is cut at 2.
    ground->AddQuadWithHole(-h, -h, h, h, cup.x - centre.x, cup.z - centre.z, kCupSize);
    auto surface = std::make_shared<QuadMesh>();
    surface->AddQuad(-h, -h, h, h);
    const std::string name = "Green" + std::to_string(++pieces_);
    CourseGround pieces(nullptr);
    pieces.MeshPiece(name, "terrain", kTerrainLayer, centre, engine::Quaternion::identity(),
                     ground);
    engine::SceneObject& green = pieces.MeshPiece(name + "_surface", "green", kSurfaceLayer, centre,
                                                  engine::Quaternion::identity(), surface);
    // The cup takes its height from the green, so the y of the given cup position is ignored.
    pieces.Cup(name, engine::Vector3(cup.x, centre.y, cup.z), number);
    return green;
}

engine::SceneObject& CourseKit::CupCollider(const engine::Vector3& bottom, int number) {
    return CourseGround(nullptr).CupCollider(bottom, number);
}

// The centre lies on the water's top face. At y 0 with depth 2, the bed is at -2 and the trigger
// slab, centred at -1, fills the space between.
engine::SceneObject& CourseKit::Water(const engine::Vector3& centre, float size, float depth) {
    Ground("terrain", centre - engine::Vector3(0.0f, depth, 0.0f), size);
    return Slab("Water" + std::to_string(++pieces_), "water", kWaterLayer,
                centre - engine::Vector3(0.0f, depth / 2, 0.0f), engine::Vector3(size, depth, size),
                true);
}

// The trigger floats above the given point: 0.2 thick and centred 0.5 up, it spans heights 0.4 to
// 0.6.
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

engine::SceneObject& CourseKit::Tree(const engine::Vector3& base, float trunkHeight,
                                     float leavesSize) {
    return CourseGround(nullptr).Tree("Tree" + std::to_string(++pieces_), base, trunkHeight,
                                      leavesSize);
}

// The peg is 0.05 tall, so lowering its centre by 0.025 puts its upper end at the given point.
engine::SceneObject& CourseKit::TeePeg(const engine::Vector3& top) {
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
