/*
 * Drives a simulated golf swing through a scripted headset and compares what the club measured at
 * impact with what the script asked for. The fixture installs the runtime, makes the shot rig's
 * hand and headset its tracked nodes, and queues swings as timeline steps. Nothing moves until the
 * world is stepped: the runtime then moves the hand, the club follows it and hits the ball, and
 * the test reads the result from the club's last launch record. The tests also cover the
 * conversion between wanted and measured speed, the conditions a swing waits for, and left-handed
 * play.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "account/PlayerManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/xr/ScriptedRuntime.h"
#include "engine/xr/XR.h"
#include "kits/ShotRig.h"
#include "platform/VRController.h"
#include "platform/VRControllerOculus.h"
#include "round/GolfManager.h"
#include "shot/BallRadiusAndMass.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/LaunchMath.h"
#include "shot/ScriptedSwing.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;
using engine::xr::Node;

// The shot rig's hand and headset are the tracked nodes of a scripted headset.
class ScriptedSwingTest : public testing_support::WorldTest {
protected:
    // The order matters: the runtime must exist before the swing support is installed on it and
    // before nodes are attached. Ownership goes to the XR layer, so the fixture keeps only a plain
    // pointer, cast back to the scripted type to reach its timeline calls.
    ScriptedSwingTest() {
        runtime = static_cast<engine::xr::ScriptedRuntime*>(
            &engine::xr::Install(std::make_unique<engine::xr::ScriptedRuntime>()));
        ScriptedSwing::Install(*runtime);
        VRController::SetImpl(std::make_unique<VRControllerOculus>());
        runtime->AttachNode(Node::RightHand, rig.hand);
        runtime->AttachNode(Node::Head, rig.headset);
    }
    // Queues a right-hand swing and returns at once; the caller has to step the world for it to
    // play. Speed is in miles per hour and the three angles are in degrees, with a positive path
    // or face pointing right of the target line.
    void Swing(float mph, float attack, float path, float face) {
        engine::xr::TimelineStep step;
        step.kind = engine::xr::TimelineStep::Kind::Swing;
        step.at = 0.6;  // the club arms 0.5 s after it is taken in hand
        step.swing = {mph, attack, path, face, Node::RightHand};
        runtime->Add(step);
    }
    // The path bias the club adds to the delivered path at a head speed.
    static float PathBias(float mph) {
        // The bias grows in proportion to head speed and levels off at the full sideAngleBias once
        // the speed, converted to metres per second, reaches speedForSideAngleBias. At half that
        // speed it is half the full bias.
        const ClubTuning& t = Club::tuning();
        return t.sideAngleBias *
               std::min(1.0f, mph * LaunchMath::kMphToMs / t.speedForSideAngleBias);
    }

    // Members are built before the constructor body runs, so the hand and headset already exist
    // when they are attached as nodes.
    golftest::ShotRig rig;
    engine::xr::ScriptedRuntime* runtime = nullptr;
};

struct Delivery {
    float mph, attack, path, face;
};

// The base fixture is already a gtest test class, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ScriptedDelivery : public ScriptedSwingTest, public testing::WithParamInterface<Delivery> {};

TEST_P(ScriptedDelivery, TheClubMeasuresTheAskedSpeedAttackPathAndFaceAtTheBall) {
    const Delivery& d = GetParam();
    Swing(d.mph, d.attack, d.path, d.face);
    ASSERT_TRUE(RunUntil([&] { return rig.club->hitCount() > 0; }, 400));
    EXPECT_EQ(runtime->lastError(), "");
    EXPECT_EQ(rig.logic->hits, 1);
    const Club::LaunchRecord& shot = rig.club->lastLaunch;
    // The launch record keeps metres per second, so the speed is divided back to miles per hour
    // before it is compared.
    EXPECT_NEAR(shot.clubHeadSpeed / LaunchMath::kMphToMs, d.mph, 0.5f);
    EXPECT_NEAR(shot.attackAngle, d.attack, 0.5f);
    // The recorded path already includes the club's bias, so the expected angle is the asked path
    // plus that bias. The face below is compared with the asked value alone.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), shot.clubPath, Vector3::up()),
                d.path + PathBias(d.mph), 0.5f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), shot.clubFaceSideDir, Vector3::up()),
                d.face, 0.5f);
    // The club read the hand's motion from the runtime.
    EXPECT_TRUE(rig.club->HandTracked());
    // The timeline is played to its end after the first contact, to show that the rest of the
    // swing does not strike the ball a second time.
    ASSERT_TRUE(RunUntil([&] { return runtime->finished(); }, 400));
    EXPECT_EQ(rig.club->hitCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Swings, ScriptedDelivery,
                         testing::Values(Delivery{113.0f, -2.0f, 0.0f, 0.0f},
                                         Delivery{95.0f, 1.5f, 3.0f, 1.0f},
                                         Delivery{70.0f, -4.0f, -4.0f, -2.0f}));

TEST_F(ScriptedSwingTest, TheAskedSpeedStaysTheSpeedAtTheBallWhateverTheHelp) {
    // The help maps the measured speed; the swing measures whatever the help turns into 113 mph.
    for (float percent : {100.0f, 60.0f, 140.0f}) {
        const float target = 113.0f * LaunchMath::kMphToMs;
        const ClubTuning& t = Club::tuning();
        // SpeedBeforeHelp is the inverse of SpeedHelp, so feeding its answer back must return the
        // target, here about 50.5 m/s, at neutral, reduced and raised help. The last check asks
        // for 100 with a cap of 52: no input can reach that, and the answer is NaN.
        const float measured = LaunchMath::SpeedBeforeHelp(
            target, percent, t.minRealSpeed, t.maxRealSpeed, rig.club->maxClubHeadSpeed);
        EXPECT_NEAR(LaunchMath::SpeedHelp(measured, percent, t.minRealSpeed, t.maxRealSpeed,
                                          rig.club->maxClubHeadSpeed),
                    target, 1e-3f)
            << percent;
    }
    // Past the help's cap no speed will do.
    EXPECT_TRUE(std::isnan(LaunchMath::SpeedBeforeHelp(100.0f, 140.0f, 13.4f, 26.8f, 52.0f)));
}

TEST_F(ScriptedSwingTest, ASwingWaitsForAHandOverABallAtRestAndTheStepsAfterItWait) {
    // Attaching null takes the node away, so the hand reads as untracked and the swing cannot
    // begin.
    runtime->AttachNode(Node::RightHand, nullptr);
    Swing(100.0f, 0.0f, 0.0f, 0.0f);
    engine::xr::TimelineStep press;
    press.kind = engine::xr::TimelineStep::Kind::Press;
    press.buttons = engine::xr::mask::One;
    runtime->Add(press);
    // At 0.02 s a step this is 2 s, well past the swing's start time of 0.6 s. The missing hand is
    // therefore what holds the timeline, and the press queued behind the swing waits too, without
    // an error being reported.
    Step(100);
    EXPECT_EQ(runtime->lastError(), "");
    EXPECT_EQ(runtime->stepsRun(), 0u);
    EXPECT_FALSE(runtime->node(Node::RightHand).tracked);
    // The hand is there, but the ball rolls: the swing waits until it has kept still.
    runtime->AttachNode(Node::RightHand, rig.hand);
    // The ball is placed at one spot and, 25 steps later, at another, so the time it has kept
    // still starts over. Even 45 steps (0.9 s) after the second placement no step has counted as
    // run.
    rig.body->SetPosition(Vector3(0.0f, rig.ballSpecs->radius, 0.5f));
    Step(25);
    rig.RestBallAt(Vector3(0.0f, rig.ballSpecs->radius, 1.0f));
    Step(45);
    EXPECT_EQ(runtime->stepsRun(), 0u);
    ASSERT_TRUE(RunUntil([&] { return rig.club->hitCount() > 0; }, 400));
    // By the moment of contact both the swing and the press behind it have run, and the button
    // reads as held.
    EXPECT_EQ(runtime->stepsRun(), 2u);
    EXPECT_TRUE(runtime->Get(engine::xr::mask::One, engine::xr::mask::Active));
    EXPECT_NEAR(rig.club->lastLaunch.clubHeadSpeed / LaunchMath::kMphToMs, 100.0f, 0.5f);
}

TEST_F(ScriptedSwingTest, ALeftHandedPlayerSwingsTheLeftHandWithTheFaceAsAsked) {
    Create("Player").AddComponent<PlayerManager>().GetPlayerData().LeftHanded = true;
    // The same rig hand moves from the right node to the left one, so the left-hand swing is the
    // sole source of its motion.
    runtime->AttachNode(Node::RightHand, nullptr);
    runtime->AttachNode(Node::LeftHand, rig.hand);
    engine::xr::TimelineStep step;
    step.kind = engine::xr::TimelineStep::Kind::Swing;
    step.at = 0.6;
    step.swing = {100.0f, -2.0f, 3.0f, 2.0f, Node::LeftHand};
    runtime->Add(step);
    ASSERT_TRUE(RunUntil([&] { return rig.club->hitCount() > 0; }, 400));
    EXPECT_TRUE(rig.club->HandTracked());
    const Club::LaunchRecord& shot = rig.club->lastLaunch;
    EXPECT_NEAR(shot.clubHeadSpeed / LaunchMath::kMphToMs, 100.0f, 0.5f);
    EXPECT_NEAR(shot.attackAngle, -2.0f, 0.5f);
    // The club biases a left-handed path to the left.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), shot.clubPath, Vector3::up()),
                3.0f - PathBias(100.0f), 0.5f);
    // Left-handed play turns the sign of the path bias but not that of the face, which stays at
    // the asked 2 degrees.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), shot.clubFaceSideDir, Vector3::up()), 2.0f,
                0.5f);
}

}  // namespace
