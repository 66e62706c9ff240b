/*
 * Fires a small ball at 80 m/s at thin boxes, triangle meshes and a height field, and checks that
 * it stays on the front side of each. A case pairs a surface, which knows how to build itself into
 * a scene and which plane it fronts, with a shot, which gives a start and a velocity. One
 * parameterised body runs the whole table: it builds the surface, adds the ball, steps the scene
 * and reads position and contact events after each step. Floors are paired with the downward shots
 * and walls with those flying towards +x, so the approach is against the surface normal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneFixtures.h"
#include "engine/physics/HeightFieldGeometry.h"

namespace engine::test {
namespace {

constexpr float kBall = 0.021f;

// A thin or mesh surface through `point` whose solid side is against `normal`.
struct Surface {
    const char* name;
    std::function<void(PhysicsScene&)> build;
    btVector3 point;
    btVector3 normal;
};

struct Shot {
    const char* name;
    btVector3 start;
    btVector3 velocity;
};

struct TunnelCase {
    Surface surface;
    Shot shot;
};

class Tunnelling : public ::testing::TestWithParam<TunnelCase> {};

// The ball never gets behind the surface, and hears it once.
TEST_P(Tunnelling, FastSmallBallStaysInFront) {
    const TunnelCase& c = GetParam();
    PhysicsScene scene;
    // Without gravity the flight is a straight line, and nothing pulls the ball back onto the
    // surface for a second Enter.
    scene.gravity = btVector3(0, 0, 0);
    c.surface.build(scene);
    const int ball = AddBall(scene, c.shot.start, kBall);
    scene.SetBodyVelocity(ball, c.shot.velocity);
    int enters = 0;
    // The table's shots all arrive during the fourth step, for example 5 m at 1.6 m a step. The
    // remaining steps would show a late slip through the surface or a repeated contact.
    for (int i = 0; i < 20; ++i) {
        scene.Step(kStep);
        for (const PairEvent& e : scene.events()) {
            enters += e.phase == ContactPhase::Enter ? 1 : 0;
        }
        // Signed distance of the ball's centre from the surface plane. The ball may sink in by
        // less than its radius of 0.021 and still pass, but its centre may not reach the plane.
        const float side = (scene.body(ball).position - c.surface.point).dot(c.surface.normal);
        ASSERT_GT(side, 0.0f) << "step " << i;
    }
    EXPECT_EQ(enters, 1);
    // Without bounce the approach is gone: the ball ends up moving along the surface or away.
    EXPECT_GE(scene.body(ball).velocity.dot(c.surface.normal), -1e-3f);
}

// The centre lies 0.005 below zero, which puts the top face at y = 0, the plane that kFloor
// measures from. The plate is 0.01 thick, while a straight shot moves 1.6 in one step.
void ThinFloor(PhysicsScene& scene) {
    AddStatic(scene, CollisionShape::Box(btVector3(100, 0.005f, 100)),
              At(btVector3(0, -0.005f, 0)));
}

void CoarseMeshFloor(PhysicsScene& scene) {
    // Two cells a side over 200 m give triangles with 100 m legs, and the shift puts the middle
    // grid vertex at the origin.
    AddStatic(scene, CollisionShape::TriangleMesh(GridGeometry(2, 2, 200, 200), btVector3(1, 1, 1)),
              At(btVector3(-100, 0, -100)));
}

// Cells of 0.5 m: the ball crosses several seams in one step.
void FineMeshFloor(PhysicsScene& scene) {
    AddStatic(scene,
              CollisionShape::TriangleMesh(GridGeometry(100, 100, 50, 50), btVector3(1, 1, 1)),
              At(btVector3(-25, 0, -25)));
}

void HeightFieldFloor(PhysicsScene& scene) {
    std::string error;
    // 65 samples a side enclose 64 cells, so the shift by -32 centres the field on the origin.
    auto heights = HeightFieldGeometry::Create(65, 65, std::vector<float>(65 * 65, 0.0f), &error);
    ASSERT_NE(heights, nullptr) << error;
    AddStatic(scene, CollisionShape::HeightField(heights, btVector3(1, 1, 1)),
              At(btVector3(-32, 0, -32)));
}

void ThinWall(PhysicsScene& scene) {
    AddStatic(scene, CollisionShape::Box(btVector3(0.005f, 50, 50)), At(btVector3(0.005f, 0, 0)));
}

// The flat grid turned to stand in x = 0, front faces towards -x.
void MeshWall(PhysicsScene& scene) {
    // A quarter turn about z takes +y to -x. The shift on the right of the product applies first,
    // so the grid is centred in its own plane before it is stood up.
    const btQuaternion stand(btVector3(0, 0, 1), SIMD_HALF_PI);
    AddStatic(scene, CollisionShape::TriangleMesh(GridGeometry(4, 4, 100, 100), btVector3(1, 1, 1)),
              At(btVector3(0, 0, 0), stand) * At(btVector3(-50, 0, -50)));
}

const Surface kFloor{"thin box floor", ThinFloor, btVector3(0, 0, 0), btVector3(0, 1, 0)};
const Surface kCoarse{"coarse mesh floor", CoarseMeshFloor, btVector3(0, 0, 0), btVector3(0, 1, 0)};
const Surface kFine{"fine mesh floor", FineMeshFloor, btVector3(0, 0, 0), btVector3(0, 1, 0)};
const Surface kField{"height field", HeightFieldFloor, btVector3(0, 0, 0), btVector3(0, 1, 0)};
const Surface kWall{"thin box wall", ThinWall, btVector3(0, 0, 0), btVector3(-1, 0, 0)};
const Surface kMeshWall{"mesh wall", MeshWall, btVector3(0, 0, 0), btVector3(-1, 0, 0)};

// 80 m/s: 1.6 m a step, some 76 radii.
const Shot kSteep{"steep", btVector3(0.13f, 3.0f, -4.0f), btVector3(0, -0.6f, 0.8f) * 80.0f};
const Shot kStraightDown{"straight down", btVector3(0.37f, 5.0f, 0.21f), btVector3(0, -80, 0)};
// The direction has length 1.044 before normalising, so the ball sinks about 6.7 m/s, or 0.13 m a
// step, while it skims along the surface.
const Shot kShallow{"shallow", btVector3(0.05f, 0.5f, -20.0f),
                    btVector3(0.3f, -0.087f, 0.996f).normalized() * 80.0f};
const Shot kAtWall{"at the wall", btVector3(-5.0f, 0.3f, 0.2f), btVector3(80, 0, 0)};
const Shot kAcrossWall{"across the wall", btVector3(-3.0f, 0.3f, -2.0f),
                       btVector3(0.6f, 0, 0.8f) * 80.0f};

INSTANTIATE_TEST_SUITE_P(
    Table, Tunnelling,
    ::testing::Values(TunnelCase{kFloor, kSteep}, TunnelCase{kFloor, kStraightDown},
                      TunnelCase{kFloor, kShallow}, TunnelCase{kCoarse, kSteep},
                      TunnelCase{kCoarse, kStraightDown}, TunnelCase{kCoarse, kShallow},
                      TunnelCase{kFine, kSteep}, TunnelCase{kFine, kStraightDown},
                      TunnelCase{kFine, kShallow}, TunnelCase{kField, kSteep},
                      TunnelCase{kField, kStraightDown}, TunnelCase{kField, kShallow},
                      TunnelCase{kWall, kAtWall}, TunnelCase{kWall, kAcrossWall},
                      TunnelCase{kMeshWall, kAtWall}, TunnelCase{kMeshWall, kAcrossWall}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in parameter names, so spaces are
        // replaced: "thin box floor" and "steep" become thin_box_floor_steep. The pairs must stay
        // distinct, since duplicate names are refused.
        std::string name = std::string(info.param.surface.name) + " " + info.param.shot.name;
        for (char& ch : name) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return name;
    });

}  // namespace
}  // namespace engine::test
