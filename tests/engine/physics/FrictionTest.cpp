/*
 * Runs small physics scenes and compares the resulting motion with values worked out by hand from
 * sliding friction. One suite slides a ball over a flat box, so that the speed it loses shows how
 * two materials' friction values and combine modes merge into one coefficient. The other puts a
 * block on a tilted ground to tell static friction from dynamic. Both give each body its own
 * material, step the scene a fixed number of times and then read the body's state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SceneFixtures.h"

namespace engine::test {
namespace {

using C = PhysicMaterialCombine;

std::shared_ptr<PhysicMaterial> Surface(float staticFriction, float dynamicFriction, C mode) {
    auto m = std::make_shared<PhysicMaterial>();
    m->staticFriction = staticFriction;
    m->dynamicFriction = dynamicFriction;
    m->bounciness = 0.0f;
    m->frictionCombine = mode;
    return m;
}

// GoogleTest takes only letters, digits and underscores in the name of a parameterized case, so
// "box on a mesh" must become "box_on_a_mesh". The string comes in by value, so the loop edits a
// copy.
std::string Named(std::string name) {
    for (char& ch : name) {
        if (ch == ' ') {
            ch = '_';
        }
    }
    return name;
}

// The two surfaces may ask for different modes. The rows expect Maximum to win over Multiply and
// Average, Multiply over Minimum, and Minimum over Average.
struct FrictionCase {
    const char* name;
    float ball;
    C ballMode;
    float ground;
    C groundMode;
    float expectedMu;
};

class FrictionCombine : public ::testing::TestWithParam<FrictionCase> {};

// A sliding block (a sphere that cannot turn) loses mu g of speed a second.
TEST_P(FrictionCombine, SlidingBrakesByTheCombinedDynamicFriction) {
    const FrictionCase c = GetParam();
    PhysicsScene scene;
    // A half height of 0.5 centred at y = -0.5 puts the top face at y = 0, so the ball of radius
    // 0.05 at height 0.05 starts just touching and does not drop first.
    const int ground =
        AddStatic(scene, CollisionShape::Box(btVector3(50, 0.5f, 50)), At(btVector3(0, -0.5f, 0)));
    // Static friction far above the dynamic one: only the dynamic one may act while sliding.
    scene.collider(ground).material = Surface(1.0f, c.ground, c.groundMode);
    int ballCollider = -1;
    const int ball = AddBall(scene, btVector3(0, 0.05f, 0), 0.05f, &ballCollider);
    scene.collider(ballCollider).material = Surface(1.0f, c.ball, c.ballMode);
    // If the ball could turn, friction would spin it up until it rolled, and the braking would end
    // before the speed is read.
    scene.body(ball).freezeRotation = true;
    scene.SetBodyVelocity(ball, btVector3(0, 0, 6));
    StepN(scene, 25);
    // The 25 steps count as half a second. In the "average" row the loss is 0.4 * 9.81 * 0.5 =
    // 1.96, which leaves about 4.04 m/s. Even the largest coefficient, 0.5, takes off only 2.45,
    // so the ball is still sliding at the end, as the formula requires.
    EXPECT_NEAR(scene.body(ball).velocity.z(), 6.0f - c.expectedMu * 9.81f * 0.5f, 0.02f) << c.name;
}

// The inputs are chosen so that the losing mode would give another number: 0.5 and 0.8 multiply to
// 0.4 where Minimum would give 0.5, and 0.1 and 0.3 have the maximum 0.3 where Multiply would give
// 0.03.
INSTANTIATE_TEST_SUITE_P(
    Table, FrictionCombine,
    ::testing::Values(
        FrictionCase{"average", 0.2f, C::Average, 0.6f, C::Average, 0.4f},
        FrictionCase{"minimum", 0.2f, C::Minimum, 0.6f, C::Average, 0.2f},
        FrictionCase{"multiply over minimum", 0.5f, C::Minimum, 0.8f, C::Multiply, 0.4f},
        FrictionCase{"maximum over multiply", 0.1f, C::Multiply, 0.3f, C::Maximum, 0.3f},
        FrictionCase{"maximum over average", 0.5f, C::Maximum, 0.1f, C::Average, 0.5f}),
    [](const auto& info) { return Named(info.param.name); });

struct SlopeGround {
    const char* name;
    bool mesh;
    bool hullBlock;
};

class FrictionOnSlope : public ::testing::TestWithParam<SlopeGround> {
protected:
    // A 0.2 m block on a slope of the given angle, both with static friction 0.6 and dynamic 0.1;
    // returns its speed along the slope after a second.
    float Run(float degrees, float initialSpeed, btQuaternion* finalRotation = nullptr) const {
        const float angle = degrees * SIMD_PI / 180.0f;
        const btQuaternion tilt(btVector3(1, 0, 0), angle);
        const btVector3 normal = quatRotate(tilt, btVector3(0, 1, 0));
        // A positive turn about x takes +z to (0, -sin, cos), so this unit vector points down the
        // slope.
        const btVector3 downhill = quatRotate(tilt, btVector3(0, 0, 1));
        PhysicsScene scene;
        // The surface of either ground is meant to pass through the origin. The mesh is shifted by
        // -20 in the slope's own frame, after which the tilt is applied; the box is sunk half its
        // thickness along the normal.
        const int ground =
            GetParam().mesh ? AddStatic(scene,
                                        CollisionShape::TriangleMesh(GridGeometry(4, 4, 40, 40),
                                                                     btVector3(1, 1, 1)),
                                        At(btVector3(0, 0, 0), tilt) * At(btVector3(-20, 0, -20)))
                            : AddStatic(scene, CollisionShape::Box(btVector3(20, 0.5f, 20)),
                                        At(normal * -0.5f, tilt));
        scene.collider(ground).material = Surface(0.6f, 0.1f, C::Average);
        const int body = scene.CreateBody(nullptr);
        scene.SetBodyPose(body, normal * 0.1f, tilt);
        std::vector<btVector3> cube;
        // The three low bits of k choose the signs of x, y and z, so k = 5 gives the corner (0.1,
        // -0.1, 0.1). The hull has the same size as the box shape.
        for (int k = 0; k < 8; ++k) {
            cube.emplace_back((k & 1) ? 0.1f : -0.1f, (k & 2) ? 0.1f : -0.1f,
                              (k & 4) ? 0.1f : -0.1f);
        }
        const int block = scene.CreateCollider(
            GetParam().hullBlock ? CollisionShape::ConvexHull(cube)
                                 : CollisionShape::Box(btVector3(0.1f, 0.1f, 0.1f)),
            nullptr);
        scene.collider(block).material = Surface(0.6f, 0.1f, C::Average);
        scene.AttachCollider(block, body, btTransform::getIdentity());
        scene.SetBodyVelocity(body, downhill * initialSpeed);
        StepN(scene, 50);
        if (finalRotation != nullptr) {
            *finalRotation = scene.body(body).rotation * tilt.inverse();
        }
        return scene.body(body).velocity.dot(downhill);
    }
};

// tan 10 and tan 20 degrees (0.18, 0.36) are below the static 0.6: a block set down stays, and
// does not rock or turn. One already sliding feels only the dynamic 0.1 and speeds up by
// g (sin - 0.1 cos).
TEST_P(FrictionOnSlope, StaticHoldsAtRestAndDynamicActsWhileSliding) {
    for (float degrees : {0.0f, 10.0f, 20.0f}) {
        btQuaternion turned;
        EXPECT_NEAR(Run(degrees, 0.0f, &turned), 0.0f, 1e-3) << degrees;
        // Run returns the turn relative to the starting tilt, which is the identity for a block
        // that kept still. The absolute value is needed because q and -q are the same rotation. A
        // tolerance of 1e-5 on w allows about half a degree.
        EXPECT_NEAR(std::fabs(turned.getW()), 1.0f, 1e-5) << degrees;
    }
    const float angle = 20.0f * SIMD_PI / 180.0f;
    const float accel = 9.81f * (std::sin(angle) - 0.1f * std::cos(angle));
    // At 20 degrees the acceleration is 9.81 * (0.342 - 0.094), about 2.43, so after the 50 steps,
    // taken as one second, the speed should be near 3.43.
    EXPECT_NEAR(Run(20.0f, 1.0f), 1.0f + accel * 1.0f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Grounds, FrictionOnSlope,
                         ::testing::Values(SlopeGround{"box on a mesh", true, false},
                                           SlopeGround{"box on a box", false, false},
                                           SlopeGround{"hull on a box", false, true}),
                         [](const auto& info) { return Named(info.param.name); });

}  // namespace
}  // namespace engine::test
