/*
 * Checks how the stopper slows a rolling ball and decides that it rests. Many tests call
 * UpdateStopState directly, one call standing for one physics step of 0.02 s, so that no other
 * component acts in between; tests of holding, catching, braking and delayed reports step the
 * world instead. The ball's record, the spin rate and the stopper's own counters are the shared
 * state, and Rolling resets them to a known start. The default flight model is used unless a test
 * selects version 0, the arcade one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "account/ClubsInfo.h"
#include "course/ProceduralTerrain.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "kits/ShotRig.h"
#include "round/GolfManager.h"
#include "shot/BallSpinV2.h"
#include "shot/BallState.h"
#include "shot/BallStopper.h"
#include "shot/Club.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

class BallStopperTest : public testing_support::WorldTest {
protected:
    // Gravity is off and no ground is built, so contact exists only as the flag set in Rolling.
    BallStopperTest() {
        rig.body->SetUseGravity(false);
        Rolling(Vector3::zero());
    }
    BallStopper& stopper() { return *rig.stopper; }
    BallData& data() { return rig.ball->data; }
    // A stroke rolling on the fairway at that velocity.
    void Rolling(const Vector3& v) {
        data().state = BallState::State::Hit;
        // A stroke whose stop was already notified would not be reported again, so the flag is
        // cleared for a new one.
        data().stopNotified = false;
        data().touchingGround = true;
        Lie(TurfZone::Fairway);
        rig.body->SetVelocity(v);
        // Backspin keeps a slow ball from stopping, so a leftover rate would change the result of
        // the next case.
        rig.spin->spinRate = 0.0f;
        stopper().checkingSlope = 0;
        stopper().timer = 0.0f;
    }
    // Sets the one flag that matches the zone and clears the other five. OutOfBounds matches none
    // and so gives a ball with no lie. The pond flag is not touched.
    void Lie(TurfZone zone) {
        data().atGreen = zone == TurfZone::Green;
        data().atGrass = zone == TurfZone::Fairway;
        data().atRough2 = zone == TurfZone::FirstCut;
        data().atRough3 = zone == TurfZone::Rough;
        data().atBunker = zone == TurfZone::Bunker;
        data().outOfCourse = zone == TurfZone::Hazard;
    }
    float Speed() const { return rig.body->velocity().magnitude(); }

    golftest::ShotRig rig{ClubId::Drive, false};
};

TEST_F(BallStopperTest, RollingFrictionByLie) {
    struct Case {
        TurfZone zone;
        float friction;
    };
    for (const Case c : {Case{TurfZone::Green, 0.063f},
                         {TurfZone::Fairway, 0.123f},
                         {TurfZone::FirstCut, 0.19f},
                         {TurfZone::Rough, 0.6f},
                         {TurfZone::Bunker, 0.7f},
                         {TurfZone::Hazard, 0.6f},
                         {TurfZone::OutOfBounds, 1.0f}}) {
        Lie(c.zone);
        EXPECT_FLOAT_EQ(stopper().GetRollFriction(), c.friction) << engine::EnumName(c.zone);
    }
}

TEST_F(BallStopperTest, ThePuttingGreenGamesGreenRollsByItsSpeed) {
    auto& green = Create("Green").AddComponent<ProceduralTerrain>();
    // The terrain and the score type are both set up, so that the friction comes from the green's
    // speed and not from the course value of 0.063.
    rig.gm->proceduralTerrain = &green;
    rig.gm->scoreType = ScoreType::PuttingGreen;
    Lie(TurfZone::Green);
    struct Case {
        int speed;
        float friction;
    };
    // 14 and 20 share one friction, so the value no longer falls at the fast end.
    for (const Case c :
         {Case{10, 0.07f}, {8, 0.09f}, {7, 0.0105f}, {5, 0.0105f}, {14, 0.047f}, {20, 0.047f}}) {
        green.greenSpeed = c.speed;
        EXPECT_FLOAT_EQ(stopper().GetRollFriction(), c.friction) << c.speed;
    }
    // The green-speed tool's ball rolls on the course value.
    rig.ball->stimpmeterMode = true;
    EXPECT_FLOAT_EQ(stopper().GetRollFriction(), 0.063f);
}

TEST_F(BallStopperTest, FrictionRisesWithSpeedAboveElevenMetresASecond) {
    EXPECT_FLOAT_EQ(BallStopper::GetFrictionForSpeed(0.123f, 11.0f), 0.123f);
    // 43.5 lies halfway between 11 and 76 m/s, so the friction is halfway between the lie's value
    // and the ceiling of 2: (0.123 + 2) / 2 = 1.0615. From 76 m/s on it stays at 2.
    EXPECT_FLOAT_EQ(BallStopper::GetFrictionForSpeed(0.123f, 43.5f), (0.123f + 2.0f) / 2.0f);
    EXPECT_FLOAT_EQ(BallStopper::GetFrictionForSpeed(0.6f, 76.0f), 2.0f);
    EXPECT_FLOAT_EQ(BallStopper::GetFrictionForSpeed(0.6f, 90.0f), 2.0f);
}

TEST_F(BallStopperTest, ARollingBallLosesTheGreaterOfTheTwoDecelerations) {
    struct Case {
        float speed, after;
    };
    // Fairway at 50 Hz: 0.0172 m/s a step, or 0.635 mu s dt once that is more.
    const float delta = 0.02f * 0.123f * 5.0f / 7.0f * 9.81f;
    // At 20 m/s the friction rises to about 0.383, and the speed-dependent loss is 20 x 0.635 x
    // 0.383 x 0.02 = 0.097 m/s, well over 0.0172. At 5 m/s it would be only 0.0078, so the
    // constant loss applies. With the fairway's plain friction the two meet near 11 m/s.
    const float fast = BallStopper::GetFrictionForSpeed(0.123f, 20.0f);
    for (const Case c : {Case{5.0f, 5.0f - delta},
                         {1.0f, 1.0f - delta},
                         {20.0f, 20.0f - 20.0f * 0.04f / 0.063f * fast * 0.02f}}) {
        Rolling(Vector3(0.0f, 0.0f, c.speed));
        stopper().UpdateStopState(false);
        EXPECT_NEAR(Speed(), c.after, 1e-4f) << c.speed;
        EXPECT_NEAR(rig.body->velocity().x, 0.0f, 1e-6f);
    }
}

TEST_F(BallStopperTest, ASlowBallWithoutBackspinStopsAfterTwoSteps) {
    Rolling(Vector3(0.03f, 0.0f, 0.0f));
    // true marks the step of first contact and false a later one. A single slow step is only
    // counted, so a ball that is slow for a moment does not stop yet.
    stopper().UpdateStopState(true);
    EXPECT_TRUE(rig.ball->IsHit());
    EXPECT_EQ(stopper().checkingSlope, 1);
    stopper().UpdateStopState(false);
    EXPECT_TRUE(rig.ball->IsStopped());
    EXPECT_EQ(Speed(), 0.0f);
    EXPECT_FALSE(rig.body->useGravity());
    // The count goes back to 0 with the stop, so the next stroke needs its own two slow steps.
    EXPECT_EQ(stopper().checkingSlope, 0);
    // The stop is reported to the round a second later.
    Step(51);
    EXPECT_EQ(rig.logic->stops, 1);
}

TEST_F(BallStopperTest, BackspinKeepsASlowBallGoingUntilTwoHundredStillSteps) {
    Rolling(Vector3(0.01f, 0.0f, 0.0f));
    // The stopper is called directly, so the spin component never runs and cannot wear this
    // backspin away during the 200 calls.
    rig.spin->spinRate = 20.0f;
    for (int i = 0; i < 200; ++i) {
        stopper().UpdateStopState(false);
        ASSERT_TRUE(rig.ball->IsHit()) << i;
    }
    // The two-step slow count was never used: backspin blocks that way of stopping, and a separate
    // count of still steps ends the stroke on call 201.
    EXPECT_EQ(stopper().checkingSlope, 0);
    stopper().UpdateStopState(false);
    EXPECT_TRUE(rig.ball->IsStopped());
}

TEST_F(BallStopperTest, StopTestByState) {
    // A placed ball stops at its first contact; a waiting ball is left alone; a ball in water
    // only loses its motion.
    data().state = BallState::State::Placed;
    rig.body->SetVelocity(Vector3(0, -1, 0));
    stopper().UpdateStopState(false);
    EXPECT_TRUE(rig.ball->IsPlaced());
    // With the same velocity the call with false left the ball placed, so it is the first contact
    // that stops it, not its speed.
    stopper().UpdateStopState(true);
    EXPECT_TRUE(rig.ball->IsStopped());
    EXPECT_EQ(rig.logic->stops, 0);
    // Past the one-second delay, to show that the stop of a placed ball is not merely reported
    // late.
    Step(60);
    EXPECT_EQ(rig.logic->stops, 0);

    data().state = BallState::State::Wait;
    rig.body->SetVelocity(Vector3(0, 0, 3));
    stopper().UpdateStopState(true);
    EXPECT_EQ(Speed(), 3.0f);

    Rolling(Vector3(0, 0, 3));
    // Set after Rolling, and last in the test, because Lie does not clear it.
    data().atPond = true;
    rig.spin->spinRate = 50.0f;
    stopper().UpdateStopState(false);
    EXPECT_EQ(Speed(), 0.0f);
    EXPECT_EQ(rig.spin->spinRate, 0.0f);
    // Water takes speed and spin but does not end the stroke here; the ball still counts as hit.
    EXPECT_TRUE(rig.ball->IsHit());
}

TEST_F(BallStopperTest, ABallBelowTheCourseIsCaughtAndStopped) {
    Rolling(Vector3(0, -3, 0));
    rig.body->SetPosition(Vector3(3.0f, -5.0f, 7.0f));
    Step(1);
    EXPECT_TRUE(rig.ball->IsStopped());
    // Lifted from -5 to -4 and left there. At 3 m/s downwards one more step would take it 0.06 m
    // lower, so the match also shows that its motion has ended.
    EXPECT_NEAR(rig.body->position().y, -4.0f, 1e-4f);
}

TEST_F(BallStopperTest, APlacedBallKeepsItsSpotSideways) {
    data().state = BallState::State::Placed;
    rig.body->SetPosition(Vector3(1.0f, 0.5f, 2.0f));
    // Must follow SetPosition, because it takes the body's current position as the spot to hold.
    stopper().OnPlaceBall();
    rig.body->SetVelocity(Vector3(2.0f, 0.0f, -1.0f));
    // Each step starts from the spot: the ball never gets further than one step's move.
    Step(3);
    // Moving freely for three steps the ball would reach x = 1.12; put back before each step it is
    // only at 1.04.
    EXPECT_NEAR(rig.body->position().x, 1.0f + 2.0f * 0.02f, 1e-5f);
    EXPECT_NEAR(rig.body->position().z, 2.0f - 1.0f * 0.02f, 1e-5f);
}

TEST_F(BallStopperTest, AFrozenBallIsHeldUntilReleased) {
    rig.body->SetPosition(Vector3(4.0f, 1.0f, 4.0f));
    stopper().Freeze();
    EXPECT_TRUE(stopper().IsFreezed());
    rig.body->SetVelocity(Vector3(0, 0, 5));
    Step(5);
    EXPECT_LT((rig.body->position() - Vector3(4.0f, 1.0f, 4.0f)).magnitude(), 1e-5f);
    stopper().Unfreeze();
    // The velocity is given again, so the test does not depend on what the hold left of it.
    rig.body->SetVelocity(Vector3(0, 0, 5));
    Step(5);
    // Free travel would be 5 steps of 0.1 m, ending at 4.5; the limit of 4.3 leaves room for
    // friction.
    EXPECT_GT(rig.body->position().z, 4.3f);
    stopper().Freeze();
    stopper().SetEnabled(false);
    // Switching the component off and on drops the hold, so a frozen ball does not stay frozen
    // across it.
    stopper().SetEnabled(true);
    EXPECT_FALSE(stopper().IsFreezed());
}

TEST_F(BallStopperTest, DecayModes) {
    struct Case {
        int mode;
        Vector3 v;
        // d is the decay for one step. m is the least speed that may remain: a result slower than
        // m becomes zero.
        float d, m;
        Vector3 result;
    };
    // In the first row S includes the vertical: |(3, 1, -4)| = 5.099, so each horizontal component
    // loses 0.51 while y stays 1. In the third, (0.2, 0, 0.3) is slower than 0.5 and is cleared.
    // The limit is compared with the decayed speed: in the second row of mode 1, 5 falls to 4.5,
    // below 4.6. In mode 2 at S = 0.05, the factor 1 - d / S would be -1 and give the faster
    // result, so 1 - d is used.
    const Case cases[] = {
        // Mode 0: each horizontal component moves towards 0 by max(S d, d), never past it.
        {0, Vector3(3, 1, -4), 0.1f, 0.0f, Vector3(2.49010f, 1, -3.49010f)},
        {0, Vector3(0.05f, 0, -2), 0.1f, 0.0f, Vector3(0, 0, -1.8f)},
        {0, Vector3(0.3f, 0, 0.4f), 0.1f, 0.5f, Vector3(0, 0, 0)},
        // Mode 1: times (1 - d).
        {1, Vector3(3, 1, -4), 0.1f, 0.0f, Vector3(2.7f, 1, -3.6f)},
        {1, Vector3(3, 0, -4), 0.1f, 4.6f, Vector3(0, 0, 0)},
        // Mode 2: the slower of v (1 - d) and v (1 - d / S).
        {2, Vector3(3, 0, -4), 0.1f, 0.0f, Vector3(2.7f, 0, -3.6f)},
        {2, Vector3(0.3f, 0, -0.4f), 0.1f, 0.0f, Vector3(0.24f, 0, -0.32f)},
        {2, Vector3(0.03f, 0, -0.04f), 0.1f, 0.0f, Vector3(0.027f, 0, -0.036f)},
        {2, Vector3(3, 0, -4), 0.1f, 4.95f, Vector3(0, 0, 0)},
    };
    for (const Case& c : cases) {
        stopper().decayMode = c.mode;
        const Vector3 r = stopper().GetDecay(c.v, c.d, c.m);
        EXPECT_NEAR((r - c.result).magnitude(), 0.0f, 1e-4f) << c.mode << " " << c.v.x;
    }
}

TEST_F(BallStopperTest, ArcadeRollsByTheLieAndStopsOnlyWhereItMay) {
    rig.ball->SetPhysicsVersion(0);
    // The arcade roll depends on the slope under the ball, so the normal has to be level for the
    // plain decay: 3 x 0.03 = 0.09 m/s.
    rig.ball->surfaceNormal = Vector3::up();
    Rolling(Vector3(0, 0, 3));
    stopper().UpdateStopState(true);
    // Fairway decay 0.03 per step in mode 0, the first contact keeps 60 % of the vertical.
    EXPECT_NEAR(Speed(), 3.0f - 0.09f, 1e-4f);

    // A slope steeper than the lie allows does not decay, and the ball does not stop there...
    rig.ball->surfaceNormal = Vector3(0.0f, 0.7f, 0.714f).normalized();
    // The normal now leans about 46 degrees from upright. Rolling sets the timer to 0, so the
    // timer must be written after it.
    Rolling(Vector3(0, 0, 0.2f));
    stopper().timer = 0.5f;
    stopper().UpdateStopState(false);
    EXPECT_NEAR(Speed(), 0.2f, 1e-6f);
    EXPECT_TRUE(rig.ball->IsHit());
    // ...until its timer runs out.
    for (int i = 0; i < 60 && rig.ball->IsHit(); ++i) {
        stopper().UpdateStopState(false);
    }
    EXPECT_TRUE(rig.ball->IsStopped());
}

TEST_F(BallStopperTest, ArcadeBallsBeyondTheirClubsReachAreBraked) {
    rig.ball->SetPhysicsVersion(0);
    data().state = BallState::State::Hit;
    data().hitPosition = Vector3::zero();
    stopper().maxAllowedDistance = 165.0f;
    // 170 m from the hit, 5 m past the limit. At 10 m/s the ball loses 0.1 m/s along the ground in
    // one step, and its fall is not slowed.
    rig.body->SetPosition(Vector3(0, 1, 170));
    rig.body->SetVelocity(Vector3(0, -1, 10));
    Step(1);
    EXPECT_NEAR(rig.body->velocity().z, 9.9f, 1e-3f);
    EXPECT_NEAR(rig.body->velocity().y, -1.0f, 1e-3f);
    // The first step moved the ball, so it is put back. At 4 m/s it is just as far beyond the
    // limit but is not braked: slow balls are left to roll.
    rig.body->SetPosition(Vector3(0, 1, 170));
    rig.body->SetVelocity(Vector3(0, 0, 4));
    Step(1);
    EXPECT_NEAR(rig.body->velocity().z, 4.0f, 1e-3f);
}

}  // namespace

// The hit sets the arcade limit from the club in hand: its longest carry and a tenth more; the
// putter and a missing club keep the default.
TEST_F(BallStopperTest, TheHitTakesTheDistanceLimitFromTheClubInHand) {
    struct Case {
        const char* name;
        bool club;
        ClubId id;
        float limit;
    };
    const float iron7 = ClubsInfo::GetClub(ClubId::Iron7).maxDistance * 1.1f;
    const float driver = ClubsInfo::GetClub(ClubId::Drive).maxDistance * 1.1f;
    for (const Case c : {Case{"7-iron", true, ClubId::Iron7, iron7},
                         {"driver", true, ClubId::Drive, driver},
                         {"putter", true, ClubId::Putt, 315.0f},
                         {"no club", false, ClubId::Iron7, 315.0f}}) {
        // With no club of the local player the hit finds none in hand; this is how the last row
        // produces a missing club, whatever its id says.
        rig.club->isLocalPlayerClub = c.club;
        rig.club->clubId = c.id;
        // Each pass needs a ball at rest and out of the cup, because the hit before it left the
        // ball in the struck state.
        data().state = BallState::State::Stop;
        data().atHole = false;
        // Cleared so that the default of 315 has to be written by the hit itself and cannot be
        // left over from an earlier row.
        stopper().maxAllowedDistance = 0.0f;
        rig.ball->OnClubHit();
        EXPECT_NEAR(stopper().maxAllowedDistance, c.limit, 1e-3f) << c.name;
    }
    // Guards the expected values: if the club table held zeros or equal distances, the loop above
    // could still pass.
    EXPECT_GT(iron7, 100.0f);
    EXPECT_LT(iron7, driver);
}

namespace {

// The sleep speed is the first lie's among green, bunker, fairway, first cut and rough, whatever
// else is set; with no lie it is 1 m/s.
TEST_F(BallStopperTest, TheSleepSpeedFollowsTheLiesPrecedence) {
    struct Case {
        const char* name;
        bool green, bunker, grass, rough2, rough3;
        float sleep;
    };
    // The first five rows set one flag each and the next four set two. The winner is fixed by rank
    // and not by value: green over bunker gives the lower speed, 0.2, while bunker over fairway
    // gives the higher, 1.0.
    for (const Case c : {Case{"green", true, false, false, false, false, 0.2f},
                         {"bunker", false, true, false, false, false, 1.0f},
                         {"fairway", false, false, true, false, false, 0.5f},
                         {"first cut", false, false, false, true, false, 0.7f},
                         {"rough", false, false, false, false, true, 0.2f},
                         {"green over bunker", true, true, false, false, false, 0.2f},
                         {"bunker over fairway", false, true, true, false, false, 1.0f},
                         {"fairway over rough", false, false, true, false, true, 0.5f},
                         {"first cut over rough", false, false, false, true, true, 0.7f},
                         {"no lie", false, false, false, false, false, 1.0f}}) {
        // The flags are written one by one because Lie can set only one at a time, and these rows
        // need overlapping lies.
        data().atGreen = c.green;
        data().atBunker = c.bunker;
        data().atGrass = c.grass;
        data().atRough2 = c.rough2;
        data().atRough3 = c.rough3;
        EXPECT_FLOAT_EQ(stopper().GetSleepSpeed(), c.sleep) << c.name;
    }
}

}  // namespace
