#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "kits/ShotRig.h"
#include "platform/VRController.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ClubSwingScript.h"
#include "shot/LaunchMath.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

class ClubHitTest : public testing_support::WorldTest {
protected:
    Club& club() { return *rig.club; }
    ClubSwingScript& swing() { return *rig.swing; }
    void Speed(float mph) { swing().headSpeed = mph * LaunchMath::kMphToMs; }

    golftest::ShotRig rig;
};

TEST_F(ClubHitTest, TheClubsForceIsTheOneTunedForTheControllersKind) {
    for (const bool sixDof : {true, false}) {
        VRController::SetIs6DOF(sixDof);
        club().Initialize();
        EXPECT_EQ(club().isQuest, sixDof);
        club().SetForce(55.0f);
        EXPECT_FLOAT_EQ(club().GetForce(), 55.0f);
        EXPECT_FLOAT_EQ(sixDof ? club().forceQuest : club().forceGo, 55.0f);
    }
    EXPECT_FLOAT_EQ(club().forceQuest, 55.0f) << "a pointer's tuning leaves the controller's";
}

TEST_F(ClubHitTest, AHeadPathThroughTheBallAtSpeedHitsOnce) {
    engine::AudioSystem::Get().RegisterClip(
        engine::AudioClip::Create("ClubHit", 1, 48000, std::vector<float>(96000, 0.5f)));
    club().normalShotClip = "ClubHit";
    Speed(113.0f);
    swing().attackAngle = -1.3f;
    ASSERT_TRUE(rig.SwingThrough());
    EXPECT_EQ(rig.logic->hits, 1);
    EXPECT_EQ(club().hitCount(), 1);
    EXPECT_TRUE(rig.ball->IsHit());
    EXPECT_LT((rig.ball->GetHitPosition() - Vector3(0.0f, 0.02135f, 0.0f)).magnitude(), 1e-4f);
    const Club::LaunchRecord& shot = club().lastLaunch;
    EXPECT_NEAR(shot.clubHeadSpeed, 113.0f * LaunchMath::kMphToMs, 0.5f);
    EXPECT_NEAR(shot.attackAngle, -1.3f, 0.5f);
    // The face is as lofted as the club and tilted with the shaft.
    EXPECT_NEAR(shot.dynamicLoft, club().angle - 1.3f, 0.5f);
    // The path is biased 7.5 degrees right at this speed; the face, square to the target, is
    // left of it and draws the ball.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), shot.clubPath, Vector3::up()), 7.5f, 0.5f);
    EXPECT_GT(shot.spinAxisDeg, 0.0f);
    EXPECT_GT(rig.body->velocity().z, 60.0f);
    EXPECT_NEAR(club().lastSoundVolume, 0.7f, 1e-4f);
    auto* sound = club().gameObject().GetComponent<engine::AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isPlaying()) << "the impact sound plays";
    ASSERT_TRUE(sound->clip);
    EXPECT_EQ(sound->clip->name(), "ClubHit");
    EXPECT_NEAR(sound->volume, 0.7f, 1e-4f) << "full swing volume x the default effects 7 / 10";
    EXPECT_NEAR(club().lastVibrationIntensity, 2.5f, 1e-4f);
}

TEST_F(ClubHitTest, TheSwingsPathAndFaceReachTheLaunch) {
    struct Case {
        float path, face;
    };
    // Slow enough that the path bias is small and known: 7.5 x 20 / 40.23 degrees.
    const float bias = 7.5f * 20.0f / 40.23f;
    for (const Case c : {Case{0.0f, 0.0f}, {-5.0f, 0.0f}, {0.0f, 6.0f}, {4.0f, -3.0f}}) {
        rig.RestBallAt(rig.swing->ballPosition);
        club().lastHitTime = -100.0f;
        swing().headSpeed = 20.0f;
        swing().pathAngle = c.path;
        swing().faceAngle = c.face;
        const int hits = rig.logic->hits;
        ASSERT_TRUE(rig.SwingThrough());
        ASSERT_EQ(rig.logic->hits, hits + 1) << c.path << " " << c.face;
        const Club::LaunchRecord& shot = club().lastLaunch;
        EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), shot.clubPath, Vector3::up()),
                    c.path + bias, 0.5f)
            << c.path << " " << c.face;
        EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), shot.clubFaceSideDir, Vector3::up()),
                    c.face, 0.5f)
            << c.path << " " << c.face;
    }
}

TEST_F(ClubHitTest, AHeadPathBesideTheBallDoesNotHitIt) {
    Speed(113.0f);
    // 50 m/s is a metre per step: the sweep alone would count a head passing half a metre away.
    for (const float side : {0.35f, -0.6f, 1.0f}) {
        swing().sideOffset = side;
        ASSERT_TRUE(rig.SwingThrough());
        EXPECT_EQ(rig.logic->hits, 0) << side;
        EXPECT_TRUE(rig.ball->IsStopped()) << side;
        EXPECT_EQ(rig.body->velocity(), Vector3::zero()) << side;
    }
}

TEST_F(ClubHitTest, AHeadCarriedOverTheBallDoesNotHitIt) {
    // The club held up at the finish beyond the ball, armed, then lowered in one step to hover
    // on its near side, as when a player takes the club back to the address: the head crosses
    // the ball's line well above it.
    ASSERT_TRUE(club().clubEnd);
    engine::Transform& holder = *club().container;
    const Vector3 ball = rig.ball->transform().position();
    const auto headTo = [&](const Vector3& at) {
        holder.SetPosition(holder.position() + (at - club().clubEnd->position()));
    };
    swing().Address();
    headTo(ball + Vector3(0.0f, 1.3f, 0.6f));
    Step(60);
    ASSERT_TRUE(club().enableHit);
    headTo(ball + Vector3(0.0f, 0.3f, -0.9f));
    Step(30);
    EXPECT_EQ(rig.logic->hits, 0);
    EXPECT_TRUE(rig.ball->IsStopped());
    EXPECT_EQ(rig.body->velocity(), Vector3::zero());
    // Swung down through the ball from the top, the head strikes it.
    Speed(60.0f);
    ASSERT_TRUE(rig.SwingThrough());
    EXPECT_EQ(rig.logic->hits, 1);
}

TEST_F(ClubHitTest, AHeadPassingBetweenTwoStepsWithoutOverlapHits) {
    // A small head at speed is never inside the ball at a step: the sweep finds the pass.
    club().headCollider->transform().SetLocalScale(Vector3(0.2f, 0.2f, 0.2f));
    Speed(90.0f);
    ASSERT_TRUE(rig.SwingThrough());
    EXPECT_EQ(rig.logic->hits, 1);
}

TEST_F(ClubHitTest, AHeadRestingInsideTheBallStrikesOnlyWhenTheOverlapBegins) {
    Speed(3.0f);
    swing().backswing = 10.0f;
    swing().followThrough = 0.0f;
    ASSERT_TRUE(rig.SwingThrough());
    EXPECT_EQ(rig.logic->hits, 1);
    // The head stays where the ball was: put the ball back into it, resting and stoppped.
    rig.RestBallAt(rig.swing->ballPosition);
    club().lastHitTime = -100.0f;
    Step(100);
    EXPECT_EQ(rig.logic->hits, 1);
}

TEST_F(ClubHitTest, TwoHitsLessThanASecondApartAreRefused) {
    Speed(60.0f);
    ASSERT_TRUE(rig.SwingThrough());
    ASSERT_EQ(rig.logic->hits, 1);
    const float first = club().lastHitTime;
    // The ball is back at rest at once; the swing is done again within the second.
    rig.RestBallAt(rig.swing->ballPosition);
    swing().backswing = 30.0f;
    swing().Address();
    Step(2);
    swing().Swing();
    ASSERT_TRUE(RunUntil([&] { return swing().finished(); }, 200));
    ASSERT_LT(club().lastHitTime - first, 1.0f + 1e-4f);
    EXPECT_EQ(rig.logic->hits, 1);
    EXPECT_TRUE(rig.ball->IsStopped());
    // A second later the gate opens again.
    rig.RestBallAt(rig.swing->ballPosition);
    ASSERT_TRUE(rig.SwingThrough());
    EXPECT_EQ(rig.logic->hits, 2);
}

TEST_F(ClubHitTest, ReEnablingHitsWithTheClubPastTheBallDoesNotStrike) {
    Speed(60.0f);
    Step(30);  // past the club's own arming, 0.5 s after it was enabled
    club().enableHit = false;
    swing().Address();
    Step(60);
    swing().Swing();
    // Hits come back in the step after the head went through the ball.
    ASSERT_TRUE(RunUntil([&] { return swing().angleNow() > swing().attackAngle; }, 200));
    club().enableHit = true;
    ASSERT_TRUE(RunUntil([&] { return swing().finished(); }, 200));
    EXPECT_EQ(rig.logic->hits, 0);
}

TEST_F(ClubHitTest, TheGateRefusesInThisOrder) {
    struct Case {
        const char* name;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"paused", [&] { rig.gm->paused = true; }},
        {"club disabled", [&] { club().SetEnabled(false); }},
        {"hits off", [&] { club().enableHit = false; }},
        {"ball in a cup", [&] { rig.ball->data.atHole = true; }},
        {"ball placed, not yet at rest", [&] { rig.ball->data.state = BallState::State::Placed; }},
        {"another player's turn", [&] { rig.turns->SetCurrentPlayerTurn(1); }},
        {"within a second of the last hit",
         [&] { club().lastHitTime = engine::Time::time() - 0.5f; }},
    };
    for (const Case& c : cases) {
        rig.gm->paused = false;
        club().SetEnabled(true);
        club().enableHit = true;
        rig.ball->data.atHole = false;
        rig.RestBallAt(rig.swing->ballPosition);
        rig.turns->SetCurrentPlayerTurn(0);
        club().lastHitTime = -100.0f;
        c.set();
        EXPECT_FALSE(club().CanHit()) << c.name;
        EXPECT_NE(club().lastHitTime, engine::Time::time()) << c.name;
    }
    rig.gm->paused = false;
    club().SetEnabled(true);
    club().enableHit = true;
    rig.ball->data.atHole = false;
    rig.RestBallAt(rig.swing->ballPosition);
    rig.turns->SetCurrentPlayerTurn(0);
    club().lastHitTime = -100.0f;
    club().ignoreTurn = true;
    EXPECT_TRUE(club().CanHit());
    EXPECT_FALSE(club().ignoreTurn);
    EXPECT_EQ(club().lastHitTime, engine::Time::time());
}

TEST_F(ClubHitTest, ATestShotLaunchesThroughAClosedGateButStampsOnlyAnOpenOne) {
    rig.gm->paused = true;
    club().lastHitTime = -100.0f;
    club().TestShotByClubParams(Vector3::forward(), 0.0f, 0.0f, 12.0f, 40.0f);
    EXPECT_GT(rig.body->velocity().magnitude(), 0.0f);
    EXPECT_EQ(club().lastHitTime, -100.0f);
}

TEST_F(ClubHitTest, ARefusedStrikeKeepsItsShotValuesAndLeavesTheBall) {
    Speed(100.0f);
    club().enableHit = true;
    rig.turns->SetCurrentPlayerTurn(1);
    ASSERT_TRUE(rig.SwingThrough());
    EXPECT_EQ(rig.logic->hits, 0);
    EXPECT_EQ(rig.body->velocity(), Vector3::zero());
    EXPECT_GT(club().ballSpeed, 60.0f);
    EXPECT_FALSE(club().gameObject().GetComponent<engine::AudioSource>()->isPlaying())
        << "no impact sound for a refused strike";
}

}  // namespace

namespace {

// A ball struck again in the second between its stop and the stop's report would have that
// report reach the round in the middle of the new stroke: the gate waits for the report.
TEST_F(ClubHitTest, ABallIsNotStruckAgainBeforeItsStopIsReported) {
    club().lastHitTime = -100.0f;
    rig.ball->data.state = BallState::State::Hit;
    rig.ball->SetStateStop(false);
    ASSERT_TRUE(rig.ball->IsStopped());
    ASSERT_TRUE(rig.ball->IsStopReportPending());
    EXPECT_FALSE(club().CanHit());
    EXPECT_EQ(club().lastHitTime, -100.0f);
    ASSERT_TRUE(RunUntil([&] { return rig.logic->stops == 1; }, 60));
    EXPECT_FALSE(rig.ball->IsStopReportPending());
    EXPECT_TRUE(club().CanHit());
}

}  // namespace

namespace {

// A club taken in hand strikes nothing for its first half second, each time it is enabled.
TEST_F(ClubHitTest, AClubIsArmedHalfASecondAfterItIsEnabled) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        club().lastHitTime = -100.0f;
        EXPECT_FALSE(club().enableHit);
        EXPECT_FALSE(club().CanHit());
        Step(24);  // 0.48 s
        EXPECT_FALSE(club().CanHit());
        Step(2);
        EXPECT_TRUE(club().CanHit());
        club().gameObject().SetActive(false);
        club().gameObject().SetActive(true);
    }
}

}  // namespace

namespace {

// The effects slider stores its value as a float; the impact sound reads it as one.
class ClubSoundTest : public testing_support::WorldTest {
protected:
    golftest::ShotRig rig;
};

TEST_F(ClubSoundTest, TheImpactSoundFollowsTheStoredEffectsVolume) {
    struct Case {
        float stored;  // negative: never stored
        float volume;
    };
    for (const Case c : {Case{-1.0f, 0.35f}, Case{3.0f, 0.15f}, Case{10.0f, 0.5f}}) {
        if (c.stored >= 0.0f) {
            world().prefs().SetFloat("fxVolume", c.stored);
        }
        rig.club->PlaySound(0.5f, false);
        auto* sound = rig.club->gameObject().GetComponent<engine::AudioSource>();
        EXPECT_NEAR(sound->volume, c.volume, 1e-5f) << c.stored;
    }
}

}  // namespace
