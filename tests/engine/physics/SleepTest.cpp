/*
 * Checks when a sleeping ball wakes as the kinematic platform beneath it sinks, stays still or
 * rises. Each test first lets SleeperOnPlatform settle the ball and asserts that it sleeps, then
 * moves the platform by setting its pose before each step, or just steps on.
 */
#include <gtest/gtest.h>

#include "SceneFixtures.h"

namespace engine::test {
namespace {

// A ball asleep on a kinematic platform; returns the platform's body.
int SleeperOnPlatform(PhysicsScene& scene, int* ball) {
    // The box's half height of 0.5 puts its top at y = 0, so the ball of radius 0.1 starts exactly
    // in contact and has nothing to fall.
    const int platform = scene.CreateBody(nullptr);
    scene.SetBodyKinematic(platform, true);
    scene.SetBodyPose(platform, btVector3(0, -0.5f, 0), btQuaternion::getIdentity());
    const int top = scene.CreateCollider(CollisionShape::Box(btVector3(2, 0.5f, 2)), nullptr);
    scene.AttachCollider(top, platform, btTransform::getIdentity());
    *ball = AddBall(scene, btVector3(0, 0.1f, 0), 0.1f);
    scene.body(*ball).sleepThreshold = 0.1f;
    // 0.8 s at rest, enough for the ball to fall asleep.
    StepN(scene, 40);
    return platform;
}

TEST(Sleep, SleeperWakesWhenItsSupportMovesAway) {
    PhysicsScene scene;
    int ball = -1;
    const int platform = SleeperOnPlatform(scene, &ball);
    ASSERT_TRUE(scene.body(ball).sleeping);
    // Sinks 0.01 per step, 0.3 in all, which would bring a ball that follows it to y = -0.2. The
    // check below asks for less than -0.1.
    for (int i = 1; i <= 30; ++i) {
        scene.SetBodyPose(platform, btVector3(0, -0.5f - 0.01f * static_cast<float>(i), 0),
                          btQuaternion::getIdentity());
        scene.Step(kStep);
    }
    EXPECT_FALSE(scene.body(ball).sleeping);
    // It came down with the platform instead of hanging where the platform was.
    EXPECT_LT(scene.body(ball).position.y(), 0.1f - 0.2f);
}

TEST(Sleep, SleeperStaysAsleepOnAStillPlatform) {
    PhysicsScene scene;
    int ball = -1;
    SleeperOnPlatform(scene, &ball);
    ASSERT_TRUE(scene.body(ball).sleeping);
    StepN(scene, 50);
    EXPECT_TRUE(scene.body(ball).sleeping);
    EXPECT_FLOAT_EQ(scene.body(ball).position.y(), 0.1f);
}

TEST(Sleep, SleeperIsPushedAwakeByAPlatformRising) {
    PhysicsScene scene;
    int ball = -1;
    const int platform = SleeperOnPlatform(scene, &ball);
    ASSERT_TRUE(scene.body(ball).sleeping);
    // Rises 0.1 in all, so the ball's centre must be carried from 0.1 to 0.2 and not be passed
    // through.
    for (int i = 1; i <= 10; ++i) {
        scene.SetBodyPose(platform, btVector3(0, -0.5f + 0.01f * static_cast<float>(i), 0),
                          btQuaternion::getIdentity());
        scene.Step(kStep);
    }
    EXPECT_NEAR(scene.body(ball).position.y(), 0.2f, 0.01f);
}

}  // namespace
}  // namespace engine::test
