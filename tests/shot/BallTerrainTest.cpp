/*
 * Checks how the ground acts on a ball under way: the lift out of the terrain, the floor far below
 * the course, the rolling rotation and the putting-green brake. BallOverTerrain builds a small
 * world with one patch of ground, and FlyAt puts a struck ball at an exact height and speed there.
 * RoughBrake starts a real putting-green game and leaves the brake as the one thing that slows the
 * ball. Gravity is off in both, so a change of height or speed after a few steps comes from the
 * part under test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "kits/CourseKit.h"
#include "online/AvatarBalls.h"
#include "online/OnlineManager.h"
#include "round/GameCodes.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallLimiter.h"
#include "shot/BallRoll.h"
#include "shot/BallSetter.h"
#include "shot/BallSpin.h"
#include "shot/BallSpinV2.h"
#include "shot/BallState.h"
#include "shot/BallStopper.h"
#include "shot/BallStopperRoughPG.h"
#include "tests/support/ClubAim.h"
#include "tests/support/GameFixture.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;
using golftest::CourseKit;

// A ball held in the air (no gravity) over flat terrain at y = 0.
class BallOverTerrain : public testing_support::WorldTest {
protected:
    // The manager is created before the ball and taken out of its menu mode, so the ball finds a
    // round in play. Without gravity a ball keeps its height unless something moves it.
    BallOverTerrain() {
        round_ = &Create("Round").AddComponent<GolfManager>();
        round_->mainMenu = false;
        engine::SceneObject& object = Create("Ball");
        ball_ = &object.AddComponent<BallState>();
        CourseKit::EquipBall(*ball_);
        body().SetUseGravity(false);
        kit_.Ground("rough1", Vector3(0, 0, 0), 20.0f);
    }
    BallState& ball() { return *ball_; }
    engine::Rigidbody& body() { return *ball_->RigidBody(); }
    GolfManager& manager() { return *round_; }
    BallLimiter& limiter() { return *ball_->gameObject().GetComponent<BallLimiter>(); }
    float Height() const { return ball_->transform().position().y; }
    // The clamp alone decides the height: the ball's sphere takes no part in contacts.
    void WithoutContacts() {
        ball_->gameObject().GetComponent<engine::SphereCollider>()->SetEnabled(false);
    }
    // A stroke under way at that height, no longer in touch with anything.
    void FlyAt(float y, const Vector3& velocity = Vector3()) {
        // The ball must end up in the hit state, because a placed or stopped ball does not roll.
        // Position and velocity are set last so that the state changes cannot alter them.
        ball().OnPlaceBall();
        ball().OnClubHit();
        ball().transform().SetPosition(Vector3(1, y, 1));
        body().SetVelocity(velocity);
    }

    CourseKit kit_;
    GolfManager* round_ = nullptr;
    BallState* ball_ = nullptr;
};

TEST_F(BallOverTerrain, ABallSunkIntoTheTerrainIsLiftedOnTopEachStep) {
    WithoutContacts();
    struct Case {
        float height;
        float after;
    };
    // The resting height is 0.0215 m. From 0.005 and 0.011 the ball is lifted to it, but 0.02 is
    // left alone, so a sinking of 1.5 mm is tolerated. From -0.3 the ground is still found above
    // the ball, and at 0.5 the ball is not pulled down.
    for (const Case c : {Case{0.005f, 0.0215f}, Case{0.011f, 0.0215f}, Case{0.02f, 0.02f},
                         Case{-0.3f, 0.0215f}, Case{0.5f, 0.5f}}) {
        FlyAt(c.height);
        Step(1);
        EXPECT_NEAR(Height(), c.after, 1e-5f) << "from " << c.height;
    }
}

TEST_F(BallOverTerrain, WithoutTheStepCheckOnlyTheStopSetsTheBallOnTheTerrain) {
    WithoutContacts();
    limiter().checkOverTerrain = false;
    FlyAt(0.005f);
    Step(1);
    EXPECT_NEAR(Height(), 0.005f, 1e-5f);
    // SetUponTerrain does not depend on checkOverTerrain, so it still lifts the ball to its
    // resting height.
    ball().SetUponTerrain();
    EXPECT_NEAR(Height(), 0.0215f, 1e-5f);
}

TEST_F(BallOverTerrain, ABridgeIsNotClampedEachStepButAStopSetsTheBallOnIt) {
    engine::SceneObject& bridge = Create("Bridge");
    bridge.SetTag("solidObstacle");
    bridge.SetLayer(CourseKit::kTerrainLayer);
    // The centre at 0.95 plus half the thickness of 0.1 puts the top at 1.0, so the ball at 1.005
    // is sunk into the bridge. The bridge shares the terrain layer, so the layer alone cannot be
    // what decides the lift in each step.
    bridge.transform().SetPosition(Vector3(1, 0.95f, 1));
    bridge.AddComponent<engine::BoxCollider>().SetSize(Vector3(4, 0.1f, 4));
    WithoutContacts();
    FlyAt(1.005f);
    Step(1);
    EXPECT_NEAR(Height(), 1.005f, 1e-5f) << "not terrain: no lift";
    ball().SetStateStop(false);
    EXPECT_TRUE(ball().IsStopped());
    EXPECT_NEAR(Height(), 1.0215f, 1e-5f);
}

TEST_F(BallOverTerrain, ABallFarBelowTheCourseIsHeldAtTheFloorAndStopped) {
    FlyAt(-35.0f, Vector3(0, -5, 0));
    // Keeps the lift onto the terrain out of play, so that the floor limit acts alone.
    limiter().checkOverTerrain = false;
    Step(1);
    EXPECT_TRUE(ball().IsStopped());
    // The floor is at -30. The 0.1 allowed below it is the way a ball falling at 5 m/s covers in
    // one step of 0.02 s.
    EXPECT_GE(Height(), -30.0f - 0.1f);
}

TEST_F(BallOverTerrain, UnderTheTerrainIsWhereNoTerrainLiesBelow) {
    FlyAt(0.3f);
    EXPECT_FALSE(ball().IsUnderTerrain());
    // The ball is above the surface's height here but beyond the edge of the patch, so the answer
    // depends on finding ground below and not on the height.
    ball().transform().SetPosition(Vector3(50, 0.3f, 0));
    EXPECT_TRUE(ball().IsUnderTerrain());
    ball().transform().SetPosition(Vector3(1, -0.1f, 1));
    EXPECT_FALSE(ball().IsUnderTerrain()) << "just below the surface the ray still finds it";
}

TEST_F(BallOverTerrain, AnOnlineOpponentsBallIsLeftWhereTheNetworkPutsIt) {
    // The fixture has no turn manager of its own; this one makes the other player the one on turn.
    // With local control the same 0.005 would be lifted to 0.0215.
    auto& turns = Create("Turns").AddComponent<TurnManager>();
    manager().gameMode = GameMode::Online;
    turns.SetLocalPlayerTurn(0);
    turns.SetCurrentPlayerTurn(1);
    WithoutContacts();
    FlyAt(0.005f);
    Step(1);
    EXPECT_NEAR(Height(), 0.005f, 1e-5f);
}

TEST_F(BallOverTerrain, ARollingBallTurnsByTheDistanceOverItsRadius) {
    FlyAt(0.5f, Vector3(0, 0, 1));
    limiter().checkOverTerrain = false;
    Step(1);  // the roll starts from the rotation the ball had when its component started
    const engine::Quaternion start = ball().transform().rotation();
    Step(50);  // 1 m at 1 m/s
    // Rolling without slipping turns the ball by distance over radius: 1 m gives about 46.8
    // radians, or 7.45 turns. Moving along +z, it turns about the right axis.
    const float radians = 1.0f / CourseKit::kBallRadius;
    EXPECT_NEAR(radians / (2 * engine::Mathf::PI), 7.45f, 0.01f);
    const engine::Quaternion expected =
        engine::Quaternion::AngleAxis(radians * engine::Mathf::Rad2Deg, Vector3::right()) * start;
    EXPECT_LT(engine::Quaternion::Angle(ball().transform().rotation(), expected), 0.5f);
    // The roll is written to the transform, so the physics body itself must not be spinning as
    // well.
    EXPECT_EQ(body().angularVelocity(), Vector3::zero());
}

TEST_F(BallOverTerrain, AVerticalOrZeroVelocityKeepsTheRotationFinite) {
    // Neither velocity has a horizontal direction from which to take a rolling axis. Normalizing a
    // zero vector without a check would put NaN into the rotation, which isfinite catches.
    for (const Vector3 v : {Vector3(0, 3, 0), Vector3()}) {
        FlyAt(2.0f, v);
        Step(3);
        const engine::Quaternion q = ball().transform().rotation();
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
                    std::isfinite(q.w));
        EXPECT_FALSE(log().Contains("Invalid position"));
    }
}

TEST_F(BallOverTerrain, APlacedOrStoppedBallDoesNotRoll) {
    FlyAt(0.5f, Vector3(0, 0, 1));
    ball().SetStateStop(false);
    const engine::Quaternion stopped = ball().transform().rotation();
    // The velocity is given back after the stop, so the ball does have motion to roll with and its
    // state alone keeps the rotation still.
    body().SetVelocity(Vector3(0, 0, 1));
    body().SetUseGravity(false);
    Step(5);
    EXPECT_EQ(ball().transform().rotation(), stopped);
}

// The putting-green game's brake off the green.
class RoughBrake : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The played ball's own brake, which the green game switches on.
        brake_ = ball().GetComponent<BallStopperRoughPG>();
        ASSERT_NE(brake_, nullptr);
        ASSERT_TRUE(StartGame(MakeGame(ScoreType::PuttingGreen, GameMode::Competition)));
        ASSERT_TRUE(brake_->enabled());
        // The flight models' air drag would slow the struck ball too: off, the brake acts alone.
        ball().GetComponent<BallSpin>()->SetEnabled(false);
        ball().GetComponent<BallSpinV2>()->SetEnabled(false);
        ASSERT_NE(gm().GetCurrentHole(), nullptr);
        hole_ = gm().GetCurrentHole()->position();
        golftest::AimClubAtServeZone(*this);
        ballSetter().SetTheBall(false);
        gm().OnClubHit();
        // Falling would add to the speed that the tests measure as the length of the velocity.
        body().SetUseGravity(false);
        // The ball is 3 m short of the hole along z, so +z leads towards the hole and -z away from
        // it.
        ball().transform().SetPosition(hole_ + Vector3(0, 1, -3));
    }
    engine::Rigidbody& body() { return *ball().RigidBody(); }
    float SpeedAfterSteps(const Vector3& velocity, int steps) {
        // Sets the velocity only; the ball moves during the steps, so the tests put it back to its
        // starting point between measurements.
        body().SetVelocity(velocity);
        Step(steps);
        return body().velocity().magnitude();
    }

    BallStopperRoughPG* brake_ = nullptr;
    Vector3 hole_;
};

TEST_F(RoughBrake, OffTheGreenOnlyABallMovingAwayFromTheHoleIsBraked) {
    EXPECT_FLOAT_EQ(SpeedAfterSteps(Vector3(0, 0, 1), 1), 1.0f) << "towards the hole";
    ball().transform().SetPosition(hole_ + Vector3(0, 1, -3));
    EXPECT_NEAR(SpeedAfterSteps(Vector3(0, 0, -1), 1), 0.7f, 1e-5f) << "away: 30 % per step";
    ball().transform().SetPosition(hole_ + Vector3(0, 1, -3));
    // Same place and same velocity as the braked case; only the green flag differs.
    ball().data.atGreen = true;
    EXPECT_FLOAT_EQ(SpeedAfterSteps(Vector3(0, 0, -1), 1), 1.0f) << "on the green";
}

TEST_F(RoughBrake, TheBrakeDependsOnGameTimeNotOnTheFrameRate) {
    // Ten frames of 0.01 s and five of 0.02 s are the same 0.1 s of play.
    body().SetVelocity(Vector3(0, 0, -1));
    // Frames of 0.01 s run a physics step of 0.02 s every second frame, so ten of them hold the
    // same five brakings as five longer frames.
    Step(10, 0.01f);
    const float fine = body().velocity().magnitude();
    ball().transform().SetPosition(hole_ + Vector3(0, 1, -3));
    body().SetVelocity(Vector3(0, 0, -1));
    Step(5, 0.02f);
    EXPECT_NEAR(body().velocity().magnitude(), fine, 1e-5f);
    // Five steps that each keep 70 % leave 0.7 to the fifth power, about 0.168 m/s.
    EXPECT_NEAR(fine, std::pow(0.7f, 5.0f), 1e-4f);
    // Shorter physics steps brake less each.
    engine::Time::SetFixedDeltaTime(0.01f);
    ball().transform().SetPosition(hole_ + Vector3(0, 1, -3));
    body().SetVelocity(Vector3(0, 0, -1));
    // Now there are ten physics steps in the 0.1 s. To end at the same 0.168 m/s each must keep
    // the square root of 0.7, about 0.837, of the speed.
    Step(10, 0.01f);
    EXPECT_NEAR(body().velocity().magnitude(), fine, 1e-4f);
}

}  // namespace
