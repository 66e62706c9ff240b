/*
 * Checks how the spin component changes the ball's spin and velocity on the ground. The tests
 * write the spin rate, the sliding flag and the body's velocity directly, run world steps of 0.02
 * s and compare the outcome with values worked out by hand. A positive rate is backspin and a
 * negative one topspin. The last test takes no steps: it sends the component's state through a
 * list and back.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "kits/ShotRig.h"
#include "shot/BallSpinV2.h"
#include "shot/BallState.h"
#include "shot/BallStopper.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

// The ball's ground steps on their own: the lie and contact flags are set by hand, with no
// ground and no gravity, so only the spin component changes the ball's motion.
class BallSpinGroundTest : public testing_support::WorldTest {
protected:
    BallSpinGroundTest() {
        rig.body->SetUseGravity(false);
        BallData& d = rig.ball->data;
        d.state = BallState::State::Hit;
        d.touchingGround = true;
        d.stayingAtGround = true;
        d.hitPosition = Vector3(0.0f, 0.0f, -20.0f);
        d.hitPositionIsValid = true;
        // Left on, the stopper would take rolling friction off the velocity and could stop the
        // ball, which would mask what the spin does.
        rig.stopper->SetEnabled(false);
    }
    BallSpinV2& spin() { return *rig.spin; }

    golftest::ShotRig rig{ClubId::Drive, false};
};

TEST_F(BallSpinGroundTest, BackspinOnTheGroundIsGoneAfterFourSteps) {
    spin().spinRate = 60.0f;
    rig.body->SetVelocity(Vector3(0.0f, 0.0f, 1.0f));
    // One ground step costs 0.8 / (2 r), about 18.74. From 60 that leaves 41.27, 22.53 and 3.79; a
    // fourth full loss would pass zero, so the rate is held at 0 instead of turning into topspin.
    const float loss = 0.8f / (2.0f * 0.02135f);
    for (const float expected : {60.0f - loss, 60.0f - 2 * loss, 60.0f - 3 * loss, 0.0f}) {
        Step(1);
        EXPECT_NEAR(spin().spinRate, expected, 1e-3f);
    }
}

TEST_F(BallSpinGroundTest, BackspinPullsTheBallBackTowardsTheStrokesStart) {
    spin().spinRate = 600.0f;
    rig.body->SetVelocity(Vector3(0.0f, 0.0f, 3.0f));
    Step(5);
    EXPECT_LT(rig.body->velocity().z, 3.0f - 0.2f);
}

TEST_F(BallSpinGroundTest, InABunkerOrTheRoughTheSpinDiesWithoutAPull) {
    for (const bool bunker : {true, false}) {
        rig.ball->data.atBunker = bunker;
        rig.ball->data.atRough3 = !bunker;
        // Spin and velocity are written again for each lie, because the first pass has already
        // used up part of the spin.
        spin().spinRate = 600.0f;
        rig.body->SetVelocity(Vector3(0.0f, 0.0f, 3.0f));
        Step(5);
        EXPECT_NEAR(rig.body->velocity().z, 3.0f, 1e-5f) << bunker;
        EXPECT_NEAR(spin().spinRate, 600.0f - 5 * 0.8f / (2.0f * 0.02135f), 1e-2f) << bunker;
    }
}

TEST_F(BallSpinGroundTest, WithoutBackspinOrASlideTheSpinIsDropped) {
    spin().spinRate = -40.0f;
    Step(1);
    EXPECT_EQ(spin().spinRate, 0.0f);
}

TEST_F(BallSpinGroundTest, ASlidingPuttKeepsItsSpeedSeventeenStepsThenSlowsUntilItRolls) {
    spin().sliding = true;
    spin().iterations = 0;
    spin().spinRate = 0.0f;
    rig.body->SetVelocity(Vector3(0.0f, 0.0f, 1.0f));
    Step(17);
    EXPECT_NEAR(rig.body->velocity().z, 1.0f, 1e-6f);
    EXPECT_NEAR(spin().originalSpeed, 1.0f, 1e-6f);
    Step(10);
    EXPECT_NEAR(rig.body->velocity().z, 1.0f - 10 * 0.02f, 1e-4f);
    EXPECT_NEAR(spin().spinRate, -10 * 0.02f, 1e-4f);
    // It rolls once its topspin has caught up with its speed: r w = v when 1 - t = r t.
    ASSERT_TRUE(RunUntil([&] { return !spin().sliding; }, 100));
    const float v = rig.body->velocity().magnitude();
    // The first 17 counted steps cost no speed. With 49 more, v = 1 - 0.98 = 0.02 m/s; a count
    // wrong by one would miss by 0.02, far over the tolerance.
    EXPECT_NEAR(v, 1.0f - 0.02f * static_cast<float>(spin().iterations - 17), 1e-3f);
    EXPECT_NEAR(spin().spinRate, -v / 0.02135f, 1e-2f);
    EXPECT_NEAR(v, 0.02135f / (1.0f + 0.02135f), 0.001f);
}

TEST_F(BallSpinGroundTest, TheSpinTravelsAsFiveValuesAndABadListChangesNothing) {
    spin().spinRate = 123.0f;
    spin().spinAxis = Vector3(-1, 0.5f, 0);
    spin().sliding = true;
    spin().originalSpeed = 2.5f;
    spin().iterations = 7;
    const engine::Json list = spin().Serialize();
    ASSERT_EQ(list.size(), 5u);
    BallSpinV2 copy;
    EXPECT_FALSE(copy.Deserialize(list).has_value());
    EXPECT_EQ(copy.spinRate, 123.0f);
    EXPECT_EQ(copy.spinAxis, Vector3(-1, 0.5f, 0));
    EXPECT_TRUE(copy.sliding);
    EXPECT_EQ(copy.originalSpeed, 2.5f);
    EXPECT_EQ(copy.iterations, 7);

    engine::Json bad = list;
    // Only the last entry is spoilt, so a reader that stored values as it went could already have
    // changed the rate. An error value means the list was refused.
    bad[4] = "seven";
    BallSpinV2 other;
    EXPECT_TRUE(other.Deserialize(bad).has_value());
    EXPECT_EQ(other.spinRate, 0.0f);
    EXPECT_TRUE(other.Deserialize(engine::Json::array({1, 2})).has_value());
}

}  // namespace
