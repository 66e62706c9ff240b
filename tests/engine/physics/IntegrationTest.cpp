/*
 * Checks how PhysicsScene moves bodies in fixed steps, against numbers worked out by hand. Each
 * test builds a fresh scene, adds balls, sets SimBody fields or queues forces, impulses, poses or
 * velocities, steps, and reads the bodies back. The expected values follow the discrete update and
 * not continuous physics, so they depend on its order: velocity gains its input, is damped, and
 * only then moves the position. The last test compares two whole runs bit for bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "SceneFixtures.h"

namespace engine::test {
namespace {

// drag is a rate per second, so one step takes drag * kStep off the velocity; steps is how many
// kStep updates run before the check.
struct FallCase {
    float drag;
    int steps;
};

class FreeFall : public ::testing::TestWithParam<FallCase> {};

// The step is v <- (v + g dt) k, p <- p + v dt with k = max(0, 1 - drag dt); from rest that sums
// to v_n = g dt k (1 - k^n) / (1 - k) and p_n = dt * sum of v_i.
TEST_P(FreeFall, HeightMatchesClosedFormOfTheStep) {
    const FallCase c = GetParam();
    PhysicsScene scene;
    const int ball = AddBall(scene, btVector3(0, 100, 0), 0.02f);
    scene.body(ball).drag = c.drag;
    StepN(scene, c.steps);

    const double g = -9.81;
    const double dt = kStep;
    // With kStep at 0.02, drag 60 gives 1 - 1.2 = -0.2, which is clamped to 0: the ball then stays
    // at 100 with no velocity, as the last case expects.
    const double k = std::max(0.0, 1.0 - c.drag * dt);
    double expectedV = 0.0;
    double expectedY = 100.0;
    // The general formula divides by 1 - k, so drag 0 needs its own sum, 1 + 2 + ... + n times g
    // dt dt. For 50 steps the velocity is -9.81 and the drop 9.81 * 0.0004 * 1275, about 5.003.
    if (k == 1.0) {
        expectedV = g * dt * c.steps;
        expectedY = 100.0 + g * dt * dt * c.steps * (c.steps + 1) / 2.0;
    } else {
        const double kn = std::pow(k, c.steps);
        expectedV = g * dt * k * (1.0 - kn) / (1.0 - k);
        // sum_{i=1..n} g dt k (1 - k^i)/(1 - k)
        const double sum = (c.steps - k * (1.0 - kn) / (1.0 - k));
        expectedY = 100.0 + dt * g * dt * k / (1.0 - k) * sum;
    }
    EXPECT_NEAR(scene.body(ball).velocity.y(), expectedV, 1e-4);
    EXPECT_NEAR(scene.body(ball).position.y(), expectedY, 1e-3);
    EXPECT_FLOAT_EQ(scene.body(ball).position.x(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Drags, FreeFall,
                         ::testing::Values(FallCase{0.0f, 1}, FallCase{0.0f, 50},
                                           FallCase{0.05f, 100}, FallCase{1.0f, 60},
                                           FallCase{60.0f, 10}));

TEST(Integration, LinearAndAngularDampingPerStep) {
    PhysicsScene scene;
    const int ball = AddBall(scene, btVector3(0, 0, 0), 0.02f);
    SimBody& b = scene.body(ball);
    b.useGravity = false;
    b.drag = 2.5f;
    b.angularDrag = 10.0f;
    scene.SetBodyVelocity(ball, btVector3(10, 0, 0));
    scene.SetBodyAngularVelocity(ball, btVector3(0, 4, 0));
    StepN(scene, 3);
    // Drag 2.5 * 0.02 leaves 0.95 of the velocity after each step, and angular drag 10 * 0.02
    // leaves 0.8 of the spin.
    EXPECT_NEAR(b.velocity.x(), 10.0 * std::pow(0.95, 3), 1e-4);
    EXPECT_NEAR(b.angularVelocity.y(), 4.0 * std::pow(0.8, 3), 1e-4);
    // The position moves by the velocity already damped in that step, so the sum starts at 9.5 and
    // not at 10: 0.02 * 27.09875 is about 0.542.
    EXPECT_NEAR(b.position.x(), 0.02 * (9.5 + 9.025 + 8.57375), 1e-4);
}

struct ForceCase {
    const char* name;
    bool impulse;
    float mass;
    float amount;
    float expectedVelocity;  // after one step without gravity
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, ForceActsOverTheStepAndImpulseAtOnce) {
    const ForceCase c = GetParam();
    PhysicsScene scene;
    const int ball = AddBall(scene, btVector3(0, 0, 0), 0.02f);
    scene.body(ball).useGravity = false;
    scene.body(ball).mass = c.mass;
    if (c.impulse) {
        scene.AddImpulse(ball, btVector3(c.amount, 0, 0));
    } else {
        scene.AddForce(ball, btVector3(c.amount, 0, 0));
    }
    scene.Step(kStep);
    // A force is worth amount / mass * kStep, so 10 / 2 * 0.02 = 0.1. An impulse is worth amount /
    // mass whatever the step, so 10 / 2 = 5.
    EXPECT_NEAR(scene.body(ball).velocity.x(), c.expectedVelocity, 1e-5) << c.name;
    // Queued amounts are used once.
    scene.Step(kStep);
    EXPECT_NEAR(scene.body(ball).velocity.x(), c.expectedVelocity, 1e-5) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{"force", false, 2.0f, 10.0f, 0.1f},
                                           ForceCase{"impulse", true, 2.0f, 10.0f, 5.0f},
                                           ForceCase{"light impulse", true, 0.0459f, 0.0459f,
                                                     1.0f}));

TEST(Integration, QueuedForceSurvivesAVelocitySet) {
    PhysicsScene scene;
    const int ball = AddBall(scene, btVector3(0, 0, 0), 0.02f);
    scene.body(ball).useGravity = false;
    scene.AddImpulse(ball, btVector3(0, 0, 3));
    // The set replaces the current velocity but leaves the queue alone; the step then adds the
    // impulse on top, 3 along z at mass 1.
    scene.SetBodyVelocity(ball, btVector3(1, 0, 0));
    scene.Step(kStep);
    EXPECT_FLOAT_EQ(scene.body(ball).velocity.x(), 1.0f);
    EXPECT_FLOAT_EQ(scene.body(ball).velocity.z(), 3.0f);
}

TEST(Integration, GravityIsSettableAndPerBody) {
    PhysicsScene scene;
    scene.gravity = btVector3(0, 0, 5);
    const int a = AddBall(scene, btVector3(0, 0, 0), 0.02f);
    const int b = AddBall(scene, btVector3(5, 0, 0), 0.02f);
    scene.body(b).useGravity = false;
    scene.Step(kStep);
    // 5 * 0.02 = 0.1 after one step; the other ball opted out of gravity and stays at rest.
    EXPECT_FLOAT_EQ(scene.body(a).velocity.z(), 0.1f);
    EXPECT_FLOAT_EQ(scene.body(b).velocity.z(), 0.0f);
}

TEST(Integration, KinematicBodyFollowsItsPoseAndReportsItsMotion) {
    PhysicsScene scene;
    const int body = AddBall(scene, btVector3(0, 0, 0), 0.1f);
    scene.SetBodyKinematic(body, true);
    // The force must have no say in where a kinematic body goes: only the pose set below does.
    scene.AddForce(body, btVector3(100, 0, 0));
    scene.SetBodyPose(body, btVector3(0.5f, 0, 0), btQuaternion::getIdentity());
    scene.Step(kStep);
    EXPECT_FLOAT_EQ(scene.body(body).position.x(), 0.5f);
    // 0.5 m covered in one step of 0.02 s is 25 m/s.
    EXPECT_NEAR(scene.body(body).kinematicVelocity.x(), 25.0f, 1e-4);
    // No new pose was given, so the reported velocity drops back to 0 and does not keep its last
    // value.
    scene.Step(kStep);
    EXPECT_FLOAT_EQ(scene.body(body).kinematicVelocity.x(), 0.0f);
}

TEST(Integration, FrozenRotationKeepsOrientation) {
    PhysicsScene scene;
    const int body = AddBall(scene, btVector3(0, 0, 0), 0.1f);
    scene.body(body).useGravity = false;
    scene.body(body).freezeRotation = true;
    scene.AddTorque(body, btVector3(0, 50, 0));
    StepN(scene, 5);
    EXPECT_FLOAT_EQ(scene.body(body).angularVelocity.length(), 0.0f);
    // A w of 1 is the identity rotation, so the torque turned nothing at all.
    EXPECT_FLOAT_EQ(scene.body(body).rotation.getW(), 1.0f);
}

TEST(Integration, SameRunTwiceIsBitIdentical) {
    // The scene and everything in it are built inside the lambda, so no state can pass from the
    // first run to the second.
    auto run = [] {
        PhysicsScene scene;
        auto ground = GridGeometry(20, 20, 40.0f, 40.0f);
        AddStatic(scene, CollisionShape::TriangleMesh(ground, btVector3(1, 1, 1)),
                  At(btVector3(-20, 0, -20), btQuaternion(btVector3(1, 0, 0), 0.05f)));
        std::vector<int> balls;
        for (int i = 0; i < 5; ++i) {
            const int ball = AddBall(
                scene,
                btVector3(static_cast<float>(i) * 0.3f, 1.0f + 0.1f * static_cast<float>(i), 0),
                0.05f);
            // The speeds along x run 3, 2, 1, 0, -1 from starts 0.3 apart, so the balls close in
            // on one another while they fall to the tilted ground.
            scene.SetBodyVelocity(
                ball, btVector3(3.0f - static_cast<float>(i), 0.5f * static_cast<float>(i), 2.0f));
            balls.push_back(ball);
        }
        StepN(scene, 300);
        std::vector<float> out;
        for (int ball : balls) {
            const btVector3& p = scene.body(ball).position;
            out.insert(out.end(), {p.x(), p.y(), p.z()});
        }
        return out;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Comparing bytes is stricter than ==: it tells 0.0 from -0.0, and it would accept a NaN
        // only with the same bits.
        EXPECT_EQ(std::memcmp(&first[i], &second[i], sizeof(float)), 0) << i;
    }
}

}  // namespace
}  // namespace engine::test
