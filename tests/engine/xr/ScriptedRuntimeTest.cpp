#include <gtest/gtest.h>

#include <cmath>
#include <memory>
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

}  // namespace
