#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/xr/ScriptedRuntime.h"
#include "engine/xr/XR.h"
#include "engine/xr/XRInput.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using namespace engine::xr;

// Records where the hand is at every fixed step, as the club reads it.
class HandProbe : public engine::Component {
public:
    engine::Transform* hand = nullptr;
    std::vector<Vector3> positions;
    std::vector<Vector3> velocities;
    void FixedUpdate() override {
        positions.push_back(hand->localPosition());
        velocities.push_back(Runtime()->GetLocalControllerVelocity(mask::RTouch));
    }
};

class ScriptedRuntimeTest : public testing_support::WorldTest {
protected:
    ScriptedRuntime& Start(Timeline timeline = {}) {
        return static_cast<ScriptedRuntime&>(
            Install(std::make_unique<ScriptedRuntime>(std::move(timeline))));
    }
    static TimelineStep Press(std::uint32_t buttons, std::optional<std::int64_t> frame,
                              bool release = false) {
        TimelineStep s;
        s.kind = release ? TimelineStep::Kind::Release : TimelineStep::Kind::Press;
        s.buttons = buttons;
        s.frame = frame;
        return s;
    }
};

TEST_F(ScriptedRuntimeTest, APressAtAFrameIsDownForExactlyThatFrameAndUpOnItsRelease) {
    ScriptedRuntime& runtime = Start();
    runtime.Add(Press(mask::SecondaryIndexTrigger, 3));
    runtime.Add(Press(mask::SecondaryIndexTrigger, 5, true));
    struct Frame {
        bool held, down, up, rawHeld;
    };
    const std::vector<Frame> expected{{false, false, false, false}, {false, false, false, false},
                                      {false, false, false, false}, {true, true, false, true},
                                      {true, false, false, true},   {false, false, true, false},
                                      {false, false, false, false}};
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        Step();
        SCOPED_TRACE(frame);
        EXPECT_EQ(runtime.Get(mask::SecondaryIndexTrigger, mask::Active), expected[frame].held);
        EXPECT_EQ(runtime.GetDown(mask::SecondaryIndexTrigger, mask::Active), expected[frame].down);
        EXPECT_EQ(runtime.GetUp(mask::SecondaryIndexTrigger, mask::Active), expected[frame].up);
        EXPECT_EQ(runtime.GetRaw(mask::RawRIndexTrigger, mask::Active), expected[frame].rawHeld);
        // No controller asked: nothing answers.
        EXPECT_FALSE(runtime.Get(mask::SecondaryIndexTrigger, 0));
    }
    EXPECT_TRUE(runtime.finished());
}

TEST_F(ScriptedRuntimeTest, StepsInSecondsRunAtTheFrameThatReachesTheirTimeInOrder) {
    // 0.3 s is not a whole number of 0.02 s frames in floating point; it still lands on frame 15.
    Timeline t;
    TimelineStep a = Press(mask::One, std::nullopt);
    a.at = 0.3;
    TimelineStep b = Press(mask::Two, std::nullopt);  // no time: right after the step before
    t.steps = {a, b};
    ScriptedRuntime& runtime = Start(t);
    Step(15);
    EXPECT_FALSE(runtime.Get(mask::One, mask::Active));
    Step();
    EXPECT_TRUE(runtime.GetDown(mask::One, mask::Active));
    EXPECT_TRUE(runtime.GetDown(mask::Two, mask::Active));
}

// A repeat of a press, a wait and a release plays a pass after the other at the times the waits
// give; a repeat of "times" passes ends, and the step after it runs.
TEST_F(ScriptedRuntimeTest, ARepeatPlaysItsPassesOneAfterTheOtherAndEndsAfterItsTimes) {
    const auto read = engine::xr::ReadTimeline(R"([
  {"repeat": [{"press": "One"}, {"wait": 0.1}, {"release": "One"}, {"wait": 0.1}], "times": 3},
  {"press": "Two"}])");
    ASSERT_EQ(read.error, "");
    ScriptedRuntime& runtime = Start(read.timeline);
    std::vector<int> downs;
    std::vector<int> twos;
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        if (runtime.GetDown(mask::One, mask::Active)) {
            downs.push_back(frame);
        }
        if (runtime.GetDown(mask::Two, mask::Active)) {
            twos.push_back(frame);
        }
    }
    // 0.02 s frames: a press, five frames later the release, five more and the next pass.
    EXPECT_EQ(downs, (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(twos, (std::vector<int>{30}));
    EXPECT_EQ(runtime.passesBegun(), 3u);
    EXPECT_TRUE(runtime.finished());
}

// A repeat whose steps never wait still plays one pass a frame: it cannot hold the frame.
TEST_F(ScriptedRuntimeTest, ARepeatThatNeverWaitsPlaysOnePassAFrame) {
    const auto read = engine::xr::ReadTimeline(R"([{"repeat": [{"press": "One"}]}])");
    ASSERT_EQ(read.error, "");
    ScriptedRuntime& runtime = Start(read.timeline);
    Step(5);
    EXPECT_EQ(runtime.passesBegun(), 5u);
    EXPECT_FALSE(runtime.finished()) << "a repeat without an end plays for the whole run";
}

// The game's cues: a wait holds until its cue holds and passes on it once; a repeat "until" a cue
// ends before a pass, or while a step of it waits for the game, once the cue holds.
TEST_F(ScriptedRuntimeTest, WaitsAndRepeatsFollowTheGamesCues) {
    const auto read = engine::xr::ReadTimeline(R"([
  {"repeat": [{"wait": "turn"}, {"press": "One"}, {"wait": 0.02}, {"release": "One"},
               {"wait": 0.02}], "until": "over"},
  {"press": "Two"}])");
    ASSERT_EQ(read.error, "");
    ScriptedRuntime& runtime = Start(read.timeline);
    int turns = 0;  // turns given and not yet taken
    bool over = false;
    std::vector<std::pair<engine::xr::Cue, bool>> asked;
    runtime.SetCueAnswer([&](engine::xr::Cue cue, bool consume) {
        asked.emplace_back(cue, consume);
        if (cue == engine::xr::Cue::Over) {
            return over;
        }
        const bool holds = cue == engine::xr::Cue::Turn && turns > 0;
        if (holds && consume) {
            --turns;
        }
        return holds;
    });
    int ones = 0;
    const auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            ones += runtime.GetDown(mask::One, mask::Active) ? 1 : 0;
        }
    };
    play(10);
    EXPECT_EQ(ones, 0) << "no turn yet";
    turns = 2;
    play(10);
    EXPECT_EQ(ones, 2) << "a press per turn";
    EXPECT_EQ(turns, 0);
    play(10);
    EXPECT_EQ(ones, 2);
    EXPECT_FALSE(runtime.GetDown(mask::Two, mask::Active));
    over = true;
    play(1);
    EXPECT_TRUE(runtime.GetDown(mask::Two, mask::Active)) << "the wait for a turn is cut short";
    EXPECT_TRUE(runtime.finished());
    // Only the wait that passes takes its cue.
    for (const auto& [cue, consume] : asked) {
        EXPECT_EQ(consume, cue == engine::xr::Cue::Turn);
    }
}

// Without the game's answer a wait for a cue is reported once and holds.
TEST_F(ScriptedRuntimeTest, AWaitForTheGameWithoutAnAnswerIsReported) {
    const auto read = engine::xr::ReadTimeline(R"([{"wait": "turn"}, {"press": "One"}])");
    ASSERT_EQ(read.error, "");
    ScriptedRuntime& runtime = Start(read.timeline);
    Step(3);
    EXPECT_NE(runtime.lastError().find("no cue answer"), std::string::npos);
    EXPECT_FALSE(runtime.Get(mask::One, mask::Active));
    EXPECT_FALSE(runtime.finished());
}

TEST_F(ScriptedRuntimeTest, ALinearPoseMovesTheAttachedHandAtEveryFixedStepWithItsVelocity) {
    engine::Transform& space = Create("TrackingSpace").transform();
    engine::SceneObject& handObject = Create("RightHand");
    handObject.transform().SetParent(&space, false);
    auto& probe = Create("Probe").AddComponent<HandProbe>();
    probe.hand = &handObject.transform();
    engine::Time::SetFixedDeltaTime(0.01f);

    ScriptedRuntime& runtime = Start();
    runtime.AttachTrackingSpace(&space);
    runtime.AttachNode(Node::RightHand, &handObject.transform());
    TimelineStep pose;
    pose.kind = TimelineStep::Kind::Pose;
    pose.node = Node::RightHand;
    pose.pose.position = Vector3(0.0f, 1.0f, 0.0f);
    runtime.Add(pose);
    TimelineStep move = pose;
    move.at = 0.1;
    move.pose.position = Vector3(0.4f, 1.0f, 0.0f);
    move.over = 0.2;
    runtime.Add(move);

    Step(5);
    EXPECT_TRUE(runtime.node(Node::RightHand).tracked);
    EXPECT_EQ(handObject.transform().localPosition(), Vector3(0.0f, 1.0f, 0.0f));
    probe.positions.clear();
    probe.velocities.clear();
    Step(5);  // 0.1 s to 0.2 s: half the move, two fixed steps a frame
    ASSERT_EQ(probe.positions.size(), 10u);
    // The frame at 0.12 s runs its fixed steps at 0.11 s (before the move) and 0.12 s.
    EXPECT_EQ(probe.velocities[0], Vector3());
    for (std::size_t i = 1; i < probe.positions.size(); ++i) {
        // 2 m/s: 2 cm per 0.01 s step, the hand placed before each step.
        if (i >= 2) {
            EXPECT_NEAR(probe.positions[i].x - probe.positions[i - 1].x, 0.02f, 1e-5f);
        }
        EXPECT_NEAR(probe.velocities[i].x, 2.0f, 1e-4f);
    }
    EXPECT_NEAR(runtime.GetLocalControllerVelocity(mask::Active).x, 2.0f, 1e-4f);
    Step(10);
    EXPECT_NEAR(handObject.transform().localPosition().x, 0.4f, 1e-5f);
    EXPECT_EQ(runtime.GetLocalControllerVelocity(mask::RTouch), Vector3());
    EXPECT_TRUE(runtime.finished());
}

TEST_F(ScriptedRuntimeTest, AnArcReportsItsExactVelocityAccelerationAndTurnRate) {
    ScriptedRuntime& runtime = Start();
    MotionSegment arc;
    arc.kind = MotionSegment::Kind::Arc;
    arc.from.position = Vector3(0.0f, 0.0f, 0.0f);
    arc.pivot = Vector3(0.0f, 1.5f, 0.0f);
    arc.axis = Vector3::right();
    arc.rate = 20.0;
    arc.duration = 0.2;
    Step();
    runtime.Move(Node::LeftHand, {arc});
    Step(3);
    const NodeState& hand = runtime.node(Node::LeftHand);
    const Vector3 r = hand.pose.position - arc.pivot;
    EXPECT_NEAR(r.magnitude(), 1.5f, 1e-5f);
    // Turned 20 rad/s for 0.06 s.
    EXPECT_NEAR(Vector3::Angle(Vector3::down(), r), 0.06f * 20.0f * engine::Mathf::Rad2Deg, 1e-2f);
    EXPECT_NEAR(hand.velocity.magnitude(), 30.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(hand.velocity, r), 0.0f, 1e-3f);
    // Centripetal: w^2 r towards the pivot.
    EXPECT_NEAR(hand.acceleration.magnitude(), 600.0f, 1e-2f);
    EXPECT_NEAR(Vector3::Dot(hand.acceleration.normalized(), -r.normalized()), 1.0f, 1e-5f);
    EXPECT_NEAR((hand.angularVelocity - Vector3::right() * 20.0f).magnitude(), 0.0f, 1e-5f);
    EXPECT_EQ(hand.angularAcceleration, Vector3());
    EXPECT_EQ(runtime.GetLocalControllerVelocity(mask::LTouch), hand.velocity);
    EXPECT_EQ(runtime.GetLocalControllerVelocity(mask::Touch), Vector3());
    // The generic layer reads the same motion.
    Vector3 fromDevice;
    ASSERT_TRUE(Input()
                    .GetDeviceAtNode(Node::LeftHand)
                    .TryGetFeatureValue(VectorFeature::DeviceVelocity, fromDevice));
    EXPECT_EQ(fromDevice, hand.velocity);
}

TEST_F(ScriptedRuntimeTest, ASwingStepWithoutAPlannerIsReportedAndTheRestPlays) {
    ScriptedRuntime& runtime = Start();
    TimelineStep swing;
    swing.kind = TimelineStep::Kind::Swing;
    swing.swing.mph = 100.0f;
    swing.line = 4;
    runtime.Add(swing);
    runtime.Add(Press(mask::One, std::nullopt));
    Step();
    EXPECT_EQ(runtime.lastError(), "timeline step at line 4: no swing planner is installed");
    EXPECT_TRUE(runtime.Get(mask::One, mask::Active));
}

TEST_F(ScriptedRuntimeTest, FocusAndRecentreCallbacksRunInTheOrderAdded) {
    ScriptedRuntime& runtime = Start();
    std::vector<std::string> calls;
    runtime.AddOnInputFocusLost([&] { calls.push_back("lost1"); });
    runtime.AddOnInputFocusLost([&] { calls.push_back("lost2"); });
    runtime.AddOnInputFocusAcquired([&] { calls.push_back("acquired"); });
    runtime.AddOnRecentered([&] { calls.push_back("recentred"); });
    TimelineStep lose;
    lose.kind = TimelineStep::Kind::Focus;
    lose.focus = false;
    TimelineStep again = lose;
    again.frame = 2;
    TimelineStep regain = lose;
    regain.focus = true;
    regain.frame = 3;
    TimelineStep recenter;
    recenter.kind = TimelineStep::Kind::Recenter;
    for (const TimelineStep& s : {lose, again, regain, recenter}) {
        runtime.Add(s);
    }
    Step(4);
    // Losing focus twice tells once.
    EXPECT_EQ(calls, (std::vector<std::string>{"lost1", "lost2", "acquired", "recentred"}));
}

TEST_F(ScriptedRuntimeTest, TheScriptedHeadsetIsPresentAndItsDevicesValid) {
    EXPECT_FALSE(Input().GetDeviceAtNode(Node::RightHand).isValid());
    ScriptedRuntime& runtime = Start();
    EXPECT_TRUE(runtime.headsetPresent());
    EXPECT_TRUE(Input().GetDeviceAtNode(Node::RightHand).isValid());
    runtime.SetConnectedControllers(mask::LTouch);
    EXPECT_FALSE(Input().GetDeviceAtNode(Node::RightHand).isValid());
    EXPECT_FALSE(runtime.SetDisplayFrequency(90.0f));
    EXPECT_EQ(runtime.displayFrequency(), 72.0f);
    EXPECT_TRUE(runtime.SetDisplayFrequency(60.0f));
}

TEST_F(ScriptedRuntimeTest, ACallbackAddedDuringAnEventRunsFromTheNextEventOn) {
    ScriptedRuntime& runtime = Start();
    std::vector<int> calls;
    for (int i = 0; i < 8; ++i) {
        // Enough callbacks that adding one moves the list in memory.
        runtime.AddOnRecentered([&, i] {
            calls.push_back(i);
            if (i == 0) {
                runtime.AddOnRecentered([&] { calls.push_back(99); });
            }
        });
    }
    runtime.Recenter();
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    calls.clear();
    runtime.Recenter();
    EXPECT_EQ(calls.back(), 99);
}

// Pointing at a control turns the eyes to it as well as the hand: the laser takes nothing
// behind the eyes' camera, and a swing leaves the head looking along its line, often away from
// the panel with the next hole's button.
struct PointCase {
    const char* name;
    Vector3 object;
    float yaw;  // of the control's face
};

class PointAtTest : public ScriptedRuntimeTest, public testing::WithParamInterface<PointCase> {};

TEST_P(PointAtTest, TheHeadAndTheLaserBothTurnToTheControl) {
    const PointCase& c = GetParam();
    engine::Transform& space = Create("TrackingSpace").transform();
    space.SetPosition(Vector3(3.0f, 0.0f, -2.0f));
    space.SetRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    engine::SceneObject& headObject = Create("CenterEye");
    headObject.transform().SetParent(&space, false);
    engine::SceneObject& handObject = Create("RightHand");
    handObject.transform().SetParent(&space, false);
    engine::SceneObject& control = Create("BtnNext");
    control.transform().SetPosition(c.object);
    control.transform().SetRotation(Quaternion::Euler(0.0f, c.yaw, 0.0f));

    ScriptedRuntime& runtime = Start();
    runtime.AttachTrackingSpace(&space);
    runtime.AttachNode(Node::Head, &headObject.transform());
    runtime.AttachNode(Node::RightHand, &handObject.transform());
    // Eyes at 2 m, looking down the tracking space's forward.
    TimelineStep look;
    look.kind = TimelineStep::Kind::Pose;
    look.node = Node::Head;
    look.pose.position = Vector3(0.0f, 2.0f, 0.0f);
    runtime.Add(look);
    TimelineStep point;
    point.kind = TimelineStep::Kind::Point;
    point.target = "BtnNext";
    point.frame = 2;
    runtime.Add(point);
    Step(4);
    ASSERT_TRUE(runtime.finished()) << runtime.lastError();

    const engine::Transform& head = headObject.transform();
    const engine::Transform& hand = handObject.transform();
    EXPECT_NEAR((head.position() - space.TransformPoint(Vector3(0.0f, 2.0f, 0.0f))).magnitude(),
                0.0f, 1e-4f)
        << "the eyes stay where they were";
    const Vector3 seen = (c.object - head.position()).normalized();
    EXPECT_NEAR(Vector3::Dot(head.forward(), seen), 1.0f, 1e-4f);
    const Vector3 aimed = (c.object - hand.position()).normalized();
    EXPECT_NEAR(Vector3::Dot(hand.forward(), aimed), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    ScriptedRuntime, PointAtTest,
    testing::Values(PointCase{"AheadFacingAway", Vector3(3.5f, 1.0f, 2.0f), 30.0f},
                    PointCase{"BehindAndBelow", Vector3(0.6f, -0.45f, -3.5f), 200.0f},
                    PointCase{"BehindFacingTheEyes", Vector3(1.0f, -0.45f, -4.0f), 10.0f},
                    PointCase{"ToTheSide", Vector3(7.0f, 0.5f, -1.0f), 100.0f}),
    [](const testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

}  // namespace
