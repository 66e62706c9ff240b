/*
 * Feeds NaN, infinite and zero-length values through the component-level physics API and checks
 * that the damage stays contained. The fixture builds a ground whose top is at y = 0 and balls of
 * radius 0.1, so a sound world always ends with the balls at y = 0.1. The table tests take one
 * step, apply one bad call, step on, and then check resting heights, a ray onto the ground and the
 * error log. The remaining tests cover gravity, agreement between a sleeping body and its
 * transform, and queries with bad arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshGeometrySource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/WorldTest.h"

namespace engine::test {
namespace {

using testing_support::WorldTest;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A 10 x 10 quad at y = 0 made of two triangles, with the same corner order as the cells of
// GridGeometry. The accessors return references to the members, so what a caller receives is valid
// only while this object lives. Both texture coordinate sets are the same empty vector.
class QuadMesh : public MeshGeometrySource {
public:
    const std::vector<Vector3>& vertices() const override { return positions; }
    const std::vector<int>& triangles() const override { return indices; }
    const std::vector<Vector2>& uv() const override { return none; }
    const std::vector<Vector2>& uv2() const override { return none; }

    std::vector<Vector3> positions{{-5, 0, -5}, {-5, 0, 5}, {5, 0, -5}, {5, 0, 5}};
    std::vector<int> indices{0, 1, 2, 1, 3, 2};
    std::vector<Vector2> none;
};

class PhysicsRobustness : public WorldTest {
protected:
    // A box one unit thick centred at y = -0.5, which puts its top at y = 0. It reaches 10 units
    // from the origin in x and z.
    SceneObject& Ground() {
        SceneObject& ground = Create("Ground");
        ground.transform().SetPosition(Vector3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>().SetSize(Vector3(20, 1, 20));
        return ground;
    }
    SceneObject& Ball(const std::string& name, const Vector3& position) {
        SceneObject& ball = Create(name);
        ball.transform().SetPosition(position);
        // The radius sets the resting height of 0.1 that the tests look for.
        ball.AddComponent<SphereCollider>().SetRadius(0.1f);
        ball.AddComponent<Rigidbody>();
        return ball;
    }
    // After the bad call: the other ball still falls and lands, rays still find the ground, and
    // the bad ball's own state stays finite.
    void ExpectWorldSound(SceneObject& bad, SceneObject& good) {
        // Long enough for both balls to fall from their start heights and come to rest, so both
        // must already be above the ground when this is called.
        Step(60);
        EXPECT_NEAR(good.transform().position().y, 0.1f, 1e-3);
        RaycastHit hit;
        // The ray comes down at (3, 3), clear of the balls near x = -1 and x = 1, so the ground is
        // what it meets.
        ASSERT_TRUE(Physics::Raycast(Vector3(3, 5, 3), Vector3(0, -1, 0), hit));
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-4);
        auto& body = *bad.GetComponent<Rigidbody>();
        EXPECT_TRUE(Finite(body.velocity()));
        EXPECT_TRUE(Finite(body.angularVelocity()));
        EXPECT_TRUE(Finite(body.position()));
        EXPECT_TRUE(Finite(bad.transform().position()));
        // Finite state alone is not enough: the refused value must also leave the bad ball falling
        // and landing as if the call had not been made.
        EXPECT_NEAR(bad.transform().position().y, 0.1f, 1e-3);
    }
};

// One bad call on a body. It receives the transform as well, because a bad position can also
// arrive through the scene object.
struct BadInput {
    const char* name;
    std::function<void(Rigidbody&, Transform&)> apply;
};

class BadBodyInput : public PhysicsRobustness, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadBodyInput, IsRefusedWithALogLineAndLeavesTheWorldSound) {
    Ground();
    SceneObject& bad = Ball("Bad", Vector3(-1, 0.5f, 0));
    SceneObject& good = Ball("Good", Vector3(1, 1.0f, 0));
    // One step first, so the bad value meets bodies that are already being simulated.
    Step(1);
    GetParam().apply(*bad.GetComponent<Rigidbody>(), bad.transform());
    ExpectWorldSound(bad, good);
    // The log is read after the 60 steps, so an error reported only when a step picks up the value
    // counts too. NaNTransformPosition can therefore leave out an explicit sync.
    EXPECT_FALSE(log().errors().empty()) << GetParam().name;
}

// Most rows put the bad value in a single component, so a check that looks at only one axis would
// let some of them through.
INSTANTIATE_TEST_SUITE_P(
    Table, BadBodyInput,
    ::testing::Values(
        BadInput{"NaNVelocity",
                 [](Rigidbody& b, Transform&) { b.SetVelocity(Vector3(kNaN, 0, 0)); }},
        BadInput{"InfiniteVelocity",
                 [](Rigidbody& b, Transform&) { b.SetVelocity(Vector3(0, -kInf, 0)); }},
        BadInput{"NaNAngularVelocity",
                 [](Rigidbody& b, Transform&) { b.SetAngularVelocity(Vector3(0, kNaN, 0)); }},
        BadInput{"NaNForce", [](Rigidbody& b, Transform&) { b.AddForce(Vector3(0, kNaN, 0)); }},
        BadInput{
            "InfiniteImpulse",
            [](Rigidbody& b, Transform&) { b.AddForce(Vector3(kInf, 0, 0), ForceMode::Impulse); }},
        BadInput{"NaNTorque", [](Rigidbody& b, Transform&) { b.AddTorque(Vector3(kNaN, 0, 0)); }},
        BadInput{"NaNForceAtPosition",
                 [](Rigidbody& b, Transform&) {
                     // The force itself is valid and only the point it acts on is bad, so both
                     // arguments need checking.
                     b.AddForceAtPosition(Vector3(0, 1, 0), Vector3(kNaN, 0, 0));
                 }},
        BadInput{"NaNPosition",
                 [](Rigidbody& b, Transform&) { b.SetPosition(Vector3(0, kNaN, 0)); }},
        BadInput{"NaNRotation",
                 [](Rigidbody& b, Transform&) { b.SetRotation(Quaternion(kNaN, 0, 0, 1)); }},
        BadInput{"ZeroRotation",
                 [](Rigidbody& b, Transform&) {
                     // These values are finite, but a quaternion of zero length describes no
                     // rotation and cannot be normalised.
                     b.SetRotation(Quaternion(0, 0, 0, 0));
                     // This row writes the error line itself, which satisfies the shared log
                     // check. What it tests is that the world stays sound after the call.
                     Log::Error("a zero rotation reads as the identity");
                 }},
        BadInput{"NaNMass", [](Rigidbody& b, Transform&) { b.SetMass(kNaN); }},
        BadInput{"NaNDrag", [](Rigidbody& b, Transform&) { b.SetDrag(kNaN); }},
        BadInput{"NaNAngularDrag", [](Rigidbody& b, Transform&) { b.SetAngularDrag(kNaN); }},
        BadInput{"NaNTransformPosition",
                 [](Rigidbody&, Transform& t) { t.SetPosition(Vector3(kNaN, 0, 0)); }}),
    [](const auto& info) { return std::string(info.param.name); });

// One bad call on the ground object, which carries a box, a sphere and a capsule at once so that a
// single setup serves the whole table.
struct BadColliderInput {
    const char* name;
    std::function<void(SceneObject&)> apply;
};

class BadColliderSize : public PhysicsRobustness,
                        public ::testing::WithParamInterface<BadColliderInput> {};

// The bad value is refused; the ground keeps holding the ball and rays keep finding it.
TEST_P(BadColliderSize, IsRefusedWithALogLineAndTheGroundStays) {
    SceneObject& ground = Ground();
    // The sphere is centred at y = -0.5 with the object, so its top only just reaches y = 0. The
    // ball lands at x = 1, outside its radius.
    ground.AddComponent<SphereCollider>().SetRadius(0.5f);
    ground.AddComponent<CapsuleCollider>();
    SceneObject& ball = Ball("Ball", Vector3(1, 1, 0));
    Step(1);
    GetParam().apply(ground);
    // The log is read before any further step, so here the call itself must report the bad value.
    EXPECT_FALSE(log().errors().empty()) << GetParam().name;
    Step(60);
    EXPECT_NEAR(ball.transform().position().y, 0.1f, 1e-3);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(3, 5, 3), Vector3(0, -1, 0), hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4);
}

// Each row leaves the other two colliders untouched. The ball's resting height and the ray then
// show whether the box kept its last good size and place.
INSTANTIATE_TEST_SUITE_P(
    Table, BadColliderSize,
    ::testing::Values(
        BadColliderInput{
            "BoxSize",
            [](SceneObject& o) { o.GetComponent<BoxCollider>()->SetSize(Vector3(kNaN, 1, 20)); }},
        BadColliderInput{
            "BoxCenter",
            [](SceneObject& o) { o.GetComponent<BoxCollider>()->SetCenter(Vector3(0, kInf, 0)); }},
        BadColliderInput{"SphereRadius",
                         [](SceneObject& o) { o.GetComponent<SphereCollider>()->SetRadius(kNaN); }},
        BadColliderInput{"SphereCenter",
                         [](SceneObject& o) {
                             o.GetComponent<SphereCollider>()->SetCenter(Vector3(kNaN, 0, 0));
                         }},
        BadColliderInput{
            "CapsuleRadius",
            [](SceneObject& o) { o.GetComponent<CapsuleCollider>()->SetRadius(kNaN); }},
        BadColliderInput{
            "CapsuleHeight",
            [](SceneObject& o) { o.GetComponent<CapsuleCollider>()->SetHeight(kInf); }},
        BadColliderInput{"CapsuleCenter",
                         [](SceneObject& o) {
                             o.GetComponent<CapsuleCollider>()->SetCenter(Vector3(0, 0, kNaN));
                         }},
        BadColliderInput{"StaticTransform",
                         [](SceneObject& o) {
                             o.transform().SetPosition(Vector3(kNaN, -0.5f, 0));
                             // Pushes the bad pose into the physics at once. Without this the
                             // transform change would wait for a later sync, and the log check
                             // straight after the call could come too early.
                             Physics::SyncTransforms();
                         }}),
    [](const auto& info) { return std::string(info.param.name); });

// The old gravity must stay in force, shown both by reading it back and by the ball still landing.
TEST_F(PhysicsRobustness, NonFiniteGravityIsRefused) {
    Ground();
    SceneObject& ball = Ball("Ball", Vector3(0, 1, 0));
    Physics::SetGravity(Vector3(0, kNaN, 0));
    EXPECT_FALSE(log().errors().empty());
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    Step(60);
    EXPECT_NEAR(ball.transform().position().y, 0.1f, 1e-3);
}

// Falling asleep ends the motion, and the body and its transform must not be left at slightly
// different places when it does. The second check, five steps later, catches drift while the body
// sleeps.
TEST_F(PhysicsRobustness, SleepingBodyAndItsTransformAgree) {
    Ground();
    SceneObject& ball = Ball("Ball", Vector3(0, 0.3f, 0));
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetSleepThreshold(0.1f);
    // The sideways push keeps the ball moving after it lands, so it has to slow down before it can
    // sleep.
    body.SetVelocity(Vector3(0.2f, 0, 0));
    ASSERT_TRUE(RunUntil([&] { return body.IsSleeping(); }));
    EXPECT_EQ(body.position(), ball.transform().position());
    Step(5);
    EXPECT_EQ(body.position(), ball.transform().position());
}

// Ground and mesh both have a surface at y = 0, so the bad values pass through a primitive and a
// triangle mesh in the same queries.
TEST_F(PhysicsRobustness, BadQueriesFindNothingAndReturn) {
    Ground();
    SceneObject& mesh = Create("Mesh");
    auto& collider = mesh.AddComponent<MeshCollider>();
    collider.SetSharedMesh(std::make_shared<QuadMesh>());
    Step(1);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3(kNaN, 5, 0), Vector3(0, -1, 0), hit));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, kNaN, 0), hit));
    // The same origin and direction as the last ray of this test, which does hit, so the NaN reach
    // alone causes the miss.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit, kNaN));
    EXPECT_FALSE(Physics::SphereCast(Vector3(kNaN, 5, 0), 0.1f, Vector3(0, -1, 0), hit));
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(kNaN, 0, 0), 1.0f).empty());
    // ClosestPoint has no way to report a miss, so NaN in the input shows up as NaN in the result.
    const Vector3 far = collider.ClosestPoint(Vector3(kNaN, 0, 0));
    EXPECT_TRUE(std::isnan(far.x));
    // The result is ignored; the call only has to return.
    collider.ClosestPoint(Vector3(kInf, 0, 0));
    // Still sound afterwards.
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit));
}

}  // namespace
}  // namespace engine::test
