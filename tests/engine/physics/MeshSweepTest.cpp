#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SceneFixtures.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine::test {
namespace {

constexpr float kBall = 0.021f;
// The sphere the step sweeps: 0.8 of the ball's radius.
constexpr float kSwept = 0.8f * kBall;

std::shared_ptr<TriangleMeshGeometry> Mesh(std::vector<btVector3> vertices,
                                           std::vector<int> triangles) {
    return TriangleMeshGeometry::Create(std::move(vertices), std::move(triangles), {}, {}, nullptr);
}

// A quad of 20 m rising 0.2 m a metre along x, 0.1 m up at x = 0.
std::shared_ptr<TriangleMeshGeometry> Ramp() {
    const auto y = [](float x) { return 0.2f * x + 0.1f; };
    return Mesh({btVector3(-10, y(-10), -10), btVector3(-10, y(-10), 10), btVector3(10, y(10), -10),
                 btVector3(10, y(10), 10)},
                {0, 1, 2, 1, 3, 2});
}

// One triangle 2 mm wide at z = 5, narrowing to nothing at z = -5, along x = 0.
std::shared_ptr<TriangleMeshGeometry> Sliver() {
    return Mesh({btVector3(0, 0, -5), btVector3(0, 0, 5), btVector3(0.002f, 0, 5)}, {0, 1, 2});
}

// A floor with two triangles of no area above it, across the ball's path: one of three points
// in a line, one with a corner twice.
std::shared_ptr<TriangleMeshGeometry> FloorUnderDegenerates() {
    return Mesh({btVector3(-10, 0, -10), btVector3(-10, 0, 10), btVector3(10, 0, -10),
                 btVector3(10, 0, 10), btVector3(-1, 0.2f, 0.06f), btVector3(0, 0.2f, 0.06f),
                 btVector3(1, 0.2f, 0.06f), btVector3(0.2f, 0.25f, -1), btVector3(0.2f, 0.25f, 1)},
                {0, 1, 2, 1, 3, 2, 4, 5, 6, 7, 8, 7});
}

// One triangle some 20 km across.
std::shared_ptr<TriangleMeshGeometry> HugeTriangle() {
    return Mesh(
        {btVector3(-5000, 0, -5000), btVector3(-5000, 0, 15000), btVector3(15000, 0, -5000)},
        {0, 1, 2});
}

const btQuaternion kTilt(btVector3(0, 0, 1), SIMD_PI / 6.0f);
const btQuaternion kStand(btVector3(0, 0, 1), SIMD_HALF_PI);

// Where the swept sphere first touches: a plane through `point` facing `normal`, or a line.
struct Touch {
    btVector3 point;
    btVector3 normal;
    bool edge = false;  // touches the line through `point` along `normal` instead
};

Touch Plane(const btVector3& point, const btVector3& normal) {
    return {point, normal, false};
}

// No touch: the ball runs its whole step.
const Touch kClear{};

// The line through `point` along `direction`.
Touch Line(const btVector3& point, const btVector3& direction) {
    return {point, direction, true};
}

// A ball the ground cannot hold back by friction: a contact moves it only along its normal.
int AddSlickBall(PhysicsScene& scene, const btVector3& at) {
    int collider = -1;
    const int ball = AddBall(scene, at, kBall, &collider);
    auto slick = std::make_shared<PhysicMaterial>();
    slick->dynamicFriction = slick->staticFriction = 0.0f;
    slick->bounciness = 0.0f;
    slick->frictionCombine = PhysicMaterialCombine::Minimum;
    scene.collider(collider).material = slick;
    return ball;
}

struct MeshSweepCase {
    const char* name;
    std::function<void(PhysicsScene&)> build;
    btVector3 from;
    btVector3 velocity;
    bool blocked;
    Touch touch;
};

// The fraction of the motion at which a sphere of kSwept first touches, and the normal there.
void Expected(const MeshSweepCase& c, const btVector3& motion, float* t, btVector3* normal) {
    if (!c.touch.edge) {
        const btVector3 n = c.touch.normal.normalized();
        *t = ((c.from - c.touch.point).dot(n) - kSwept) / -motion.dot(n);
        *normal = n;
        return;
    }
    // |w + m t| = r for the parts of w and m across the line.
    const btVector3 along = c.touch.normal.normalized();
    const btVector3 w0 = c.from - c.touch.point;
    const btVector3 w = w0 - along * w0.dot(along);
    const btVector3 m = motion - along * motion.dot(along);
    const float a = m.dot(m);
    const float b = w.dot(m);
    const float q = w.dot(w) - kSwept * kSwept;
    *t = (-b - std::sqrt(b * b - a * q)) / a;
    *normal = (w + m * *t) / kSwept;
}

class MeshSweep : public ::testing::TestWithParam<MeshSweepCase> {};

// One step of a fast frictionless ball: it stops where the swept sphere first touches the mesh,
// seen in its travel across the touch's normal (the contact's push moves it only along the normal),
// and the step reports that normal. A surface the ball moves away from does not stop it.
TEST_P(MeshSweep, AFastBallStopsAtItsFirstTouchOfTheMesh) {
    const MeshSweepCase& c = GetParam();
    PhysicsScene scene;
    scene.gravity = btVector3(0, 0, 0);
    c.build(scene);
    const int ball = AddSlickBall(scene, c.from);
    scene.SetBodyVelocity(ball, c.velocity);
    scene.Step(kStep);
    const SimBody& b = scene.body(ball);
    const btVector3 motion = c.velocity * kStep;
    if (!c.blocked) {
        EXPECT_TRUE(b.sweepNormal.fuzzyZero());
        EXPECT_NEAR((b.position - (c.from + motion)).length(), 0.0f, 1e-5f);
        return;
    }
    float t = 0.0f;
    btVector3 normal;
    Expected(c, motion, &t, &normal);
    ASSERT_GT(t, 0.0f);
    ASSERT_LT(t, 1.0f);
    EXPECT_NEAR((b.sweepNormal - normal).length(), 0.0f, 1e-3f)
        << b.sweepNormal.x() << " " << b.sweepNormal.y() << " " << b.sweepNormal.z();
    const btVector3 across = (motion - normal * motion.dot(normal)).normalized();
    const float travelled = (b.position - c.from).dot(across) / motion.dot(across);
    EXPECT_NEAR(travelled, t, 2e-3f);
}

void Floor(PhysicsScene& scene) {
    AddStatic(scene, CollisionShape::TriangleMesh(GridGeometry(4, 4, 20, 20), btVector3(1, 1, 1)),
              At(btVector3(-10, 0, -10)));
}

void Slanted(PhysicsScene& scene) {
    AddStatic(scene, CollisionShape::TriangleMesh(GridGeometry(4, 4, 20, 20), btVector3(1, 1, 1)),
              At(btVector3(0, 0, 0), kTilt) * At(btVector3(-10, 0, -10)));
}

// The grid stood up in x = 0, its front towards -x.
void Wall(PhysicsScene& scene) {
    AddStatic(scene, CollisionShape::TriangleMesh(GridGeometry(4, 4, 20, 20), btVector3(1, 1, 1)),
              At(btVector3(0, 0, 0), kStand) * At(btVector3(-10, 0, -10)));
}

void SliverAt(PhysicsScene& scene) {
    AddStatic(scene, CollisionShape::TriangleMesh(Sliver(), btVector3(1, 1, 1)),
              At(btVector3(0, 0, 0)));
}

void Degenerates(PhysicsScene& scene) {
    AddStatic(scene, CollisionShape::TriangleMesh(FloorUnderDegenerates(), btVector3(1, 1, 1)),
              At(btVector3(0, 0, 0)));
}

void Huge(PhysicsScene& scene) {
    AddStatic(scene, CollisionShape::TriangleMesh(HugeTriangle(), btVector3(1, 1, 1)),
              At(btVector3(0, 0, 0)));
}

std::function<void(PhysicsScene&)> RampScaled(const btVector3& scale, const btVector3& at) {
    return [scale, at](PhysicsScene& scene) {
        AddStatic(scene, CollisionShape::TriangleMesh(Ramp(), scale), At(at));
    };
}

// The ramp y = 0.2 x + 0.1 scaled by s: y = s.y (0.2 x / s.x + 0.1).
Touch RampTouch(const btVector3& s) {
    const float slope = s.y() * 0.2f / s.x();
    return Plane(btVector3(0, s.y() * 0.1f, 0), btVector3(-slope, 1, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MeshSweep,
    ::testing::Values(
        MeshSweepCase{"FloorAtSpeed", Floor, btVector3(0.3f, 0.5f, 0.2f), btVector3(10, -40, 5),
                      true, Plane(btVector3(0, 0, 0), btVector3(0, 1, 0))},
        MeshSweepCase{"SlantedMesh", Slanted, btVector3(0.2f, 0.6f, 0.1f), btVector3(5, -40, 8),
                      true, Plane(btVector3(0, 0, 0), quatRotate(kTilt, btVector3(0, 1, 0)))},
        MeshSweepCase{"Wall", Wall, btVector3(-0.5f, 0.3f, 0.2f), btVector3(40, 5, 10), true,
                      Plane(btVector3(0, 0, 0), btVector3(-1, 0, 0))},
        MeshSweepCase{"OntoASliversFace", SliverAt, btVector3(0.0005f, 0.4f, 1.9f),
                      btVector3(0, -40, 5), true, Plane(btVector3(0, 0, 0), btVector3(0, 1, 0))},
        MeshSweepCase{"PastASliversEdge", SliverAt, btVector3(-0.01f, 0.4f, 1.9f),
                      btVector3(0, -40, 5), true, Line(btVector3(0, 0, 0), btVector3(0, 0, 1))},
        MeshSweepCase{"ThroughTrianglesOfNoArea", Degenerates, btVector3(0.2f, 0.5f, 0.05f),
                      btVector3(2, -40, 1), true, Plane(btVector3(0, 0, 0), btVector3(0, 1, 0))},
        MeshSweepCase{"OntoAVeryLargeTriangle", Huge, btVector3(3.7f, 0.9f, -2.1f),
                      btVector3(-2, -60, 30), true, Plane(btVector3(0, 0, 0), btVector3(0, 1, 0))},
        MeshSweepCase{"OntoAStretchedMesh", RampScaled(btVector3(2, 0.5f, 3), btVector3(0, 0, 0)),
                      btVector3(0.3f, 0.5f, 0.4f), btVector3(10, -40, 6), true,
                      RampTouch(btVector3(2, 0.5f, 3))},
        MeshSweepCase{"OntoAMirroredMesh", RampScaled(btVector3(-1, 1, 1), btVector3(0, 0, 0)),
                      btVector3(0.3f, 0.5f, 0.4f), btVector3(10, -40, 6), true,
                      RampTouch(btVector3(-1, 1, 1))},
        MeshSweepCase{"OntoAMeshTurnedUpsideDown",
                      RampScaled(btVector3(1, -1, 1), btVector3(0, 0, 0)),
                      btVector3(0.3f, 0.5f, 0.4f), btVector3(10, -40, 6), true,
                      Plane(btVector3(0, -0.1f, 0), btVector3(0.2f, 1, 0))},
        MeshSweepCase{"OntoAMovedScaledMesh",
                      RampScaled(btVector3(-2, 0.5f, 3), btVector3(0, 0.3f, 0)),
                      btVector3(0.3f, 0.8f, 0.4f), btVector3(10, -40, 6), true,
                      Plane(btVector3(0, 0.35f, 0), btVector3(0.05f, 1, 0))},
        MeshSweepCase{"LeavingTheFloorItSitsIn", Floor, btVector3(0.3f, 0.015f, 0.2f),
                      btVector3(10, 20, 0), false, kClear},
        MeshSweepCase{"LeavingASlantedFace", Slanted,
                      quatRotate(kTilt, btVector3(0.1f, 0.018f, 0.2f)),
                      quatRotate(kTilt, btVector3(15, 25, 0)), false, kClear},
        MeshSweepCase{"AlongTheFloorAboveIt", Floor, btVector3(0.3f, 0.03f, 0.2f),
                      btVector3(30, 0, 20), false, kClear}),
    [](const auto& info) { return std::string(info.param.name); });

// A ball rolling on a mesh of cells smaller than its steps: the sweep never stops it (no false
// stop on the ground it rests on) and it keeps its speed and its height.
TEST(MeshSweepRoll, ABallRollingOnTheMeshIsNeverStoppedByItsSweep) {
    PhysicsScene scene;
    AddStatic(scene,
              CollisionShape::TriangleMesh(GridGeometry(100, 100, 50, 50), btVector3(1, 1, 1)),
              At(btVector3(-25, 0, -25)));
    const int ball = AddSlickBall(scene, btVector3(-10, kBall, -8));
    StepN(scene, 5);
    const btVector3 velocity(12, 0, 9);
    scene.SetBodyVelocity(ball, velocity);
    const btVector3 start = scene.body(ball).position;
    for (int i = 0; i < 60; ++i) {
        scene.Step(kStep);
        ASSERT_TRUE(scene.body(ball).sweepNormal.fuzzyZero()) << "stopped at step " << i;
    }
    const SimBody& b = scene.body(ball);
    const btVector3 travelled = b.position - start;
    EXPECT_NEAR(travelled.x(), velocity.x() * 60 * kStep, 1e-3f);
    EXPECT_NEAR(travelled.z(), velocity.z() * 60 * kStep, 1e-3f);
    EXPECT_NEAR(b.position.y(), kBall, 1e-4f);
    EXPECT_NEAR(btVector3(b.velocity.x(), 0, b.velocity.z()).length(), velocity.length(), 1e-3f);
}

// A long iron's descent onto one triangle 20 km across, at spots all over it: the closed form
// keeps its precision on large triangles, and the ball stays on top wherever it comes down.
TEST(MeshSweepRoll, AFastBallNeverPassesThroughAVeryLargeTriangle) {
    const float spots[][2] = {{0.0f, 0.0f},    {-0.8f, 228.32f},     {5.0f, 400.0f},
                              {-20.0f, 100.f}, {1234.5f, -3210.25f}, {4000.0f, 4000.0f}};
    for (const auto& spot : spots) {
        SCOPED_TRACE(testing::Message() << "x " << spot[0] << ", z " << spot[1]);
        PhysicsScene scene;
        scene.gravity = btVector3(0, 0, 0);
        Huge(scene);
        const int ball = AddBall(scene, btVector3(spot[0], 0.3f, spot[1]), kBall);
        scene.SetBodyVelocity(ball, btVector3(-1.69f, -15.99f, 20.86f) * 3.0f);
        for (int i = 0; i < 10; ++i) {
            scene.Step(kStep);
            ASSERT_GT(scene.body(ball).position.y(), 0.0f) << "step " << i;
        }
    }
}

}  // namespace
}  // namespace engine::test
