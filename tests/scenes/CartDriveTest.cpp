#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "course/Buggy.h"
#include "course/CourseDB.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/xr/ScriptedRuntime.h"
#include "engine/xr/XRMasks.h"
#include "platform/VRButton.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ControllerSelector.h"
#include "shot/LaunchMath.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"
#include "tests/support/GameProgram.h"

namespace {

using namespace Tarsel;
using engine::Quaternion;
using engine::Vector3;
using engine::xr::TimelineStep;

constexpr float kEyeHeight = 1.6f;

// The cart of a generated forest hole, driven with the scripted headset: the laser to get in,
// the index triggers to drive, the head to steer, the face buttons to brake and get out.
class CartDrive : public golftest::GameProgram {
protected:
    bool Swing(float mph, float attack) {
        SwingAt(1.2, mph, attack);
        const int before = stops();
        return RunUntil([&] { return stops() > before; }, static_cast<int>(90.0f / kFrame), kFrame);
    }

    void Add(TimelineStep::Kind kind, std::uint32_t buttons, double delay = 0.0) {
        TimelineStep step;
        step.kind = kind;
        step.at = engine::Time::timeAsDouble() + delay;
        step.buttons = buttons;
        runtime().Add(step);
    }
    void Triggers(float value) {
        const auto both = static_cast<std::uint32_t>(VRButton::PrimaryIndexTrigger) |
                          static_cast<std::uint32_t>(VRButton::SecondaryIndexTrigger);
        Add(value > 0.0f ? TimelineStep::Kind::Press : TimelineStep::Kind::Release, both);
        TimelineStep axis;
        axis.kind = TimelineStep::Kind::Axis;
        axis.at = engine::Time::timeAsDouble();
        axis.axis =
            engine::xr::mask::AxisPrimaryIndexTrigger | engine::xr::mask::AxisSecondaryIndexTrigger;
        axis.value = value;
        runtime().Add(axis);
    }
    // The head turned, in the rig's space, to look at `target`.
    void LookAt(const Vector3& target) {
        const engine::Transform& rig = gm().playerSetter->transform();
        const Vector3 local =
            rig.InverseTransformDirection(LaunchMath::Flat(target - rig.position()));
        TimelineStep look;
        look.kind = TimelineStep::Kind::Pose;
        look.at = engine::Time::timeAsDouble();
        look.node = engine::xr::Node::Head;
        look.pose.position = Vector3(0.0f, kEyeHeight, 0.0f);
        look.pose.rotation = Quaternion::LookRotation(local.normalized(), Vector3::up());
        runtime().Add(look);
    }
};

TEST_F(CartDrive, ThePlayerDrivesTheCartFromTheTeeToHisBallAndPlaysTheNextStrokeFromThere) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Play(PracticeOnForest()));
    ASSERT_TRUE(RunUntil([&] { return ball().IsWait() && club().gameObject().activeInHierarchy(); },
                         static_cast<int>(10.0f / kFrame), kFrame));
    PullTrigger(0.1);
    ASSERT_TRUE(
        RunUntil([&] { return ball().IsStopped(); }, static_cast<int>(5.0f / kFrame), kFrame));
    const Vector3 zone = gm().serveZone->transform().position();
    ASSERT_TRUE(Swing(113.0f, -1.3f));
    const Vector3 rest = ball().transform().position();
    ASSERT_GT(LaunchMath::Flat(rest - zone).magnitude(), 100.0f) << "a drive";

    // The cart parked by the tee takes the pointer's release: the player sits in it.
    Buggy* cart = engine::FindObjectOfType<Buggy>();
    ASSERT_NE(cart, nullptr);
    // The player stands up straight after the swing, facing down the hole.
    LookAt(gm().playerSetter->transform().position() + Vector3(0.0f, 0.0f, 10.0f));
    Step(5, kFrame);
    ASSERT_TRUE(ClickLaserAt("GolfCart"));
    ASSERT_TRUE(RunUntil([&] { return cart->driving(); }, static_cast<int>(2.0f / kFrame), kFrame));
    EXPECT_FALSE(cart->enablePhysics) << "the click's release is not the brake's";
    EXPECT_TRUE(ball().IsStopped()) << "the release was not a shot";
    EXPECT_LT(LaunchMath::Flat(ball().transform().position() - rest).magnitude(), 1e-3f);

    // Full throttle, the head turned to the ball, until the ball is near; then the brake.
    Triggers(1.0f);
    const auto distance = [&] {
        return LaunchMath::Flat(rest - cart->transform().position()).magnitude();
    };
    const float start = distance();
    for (int step = 0; step < 240 && distance() > 12.0f; ++step) {
        LookAt(rest);
        RunUntil([&] { return distance() <= 12.0f; }, static_cast<int>(0.25f / kFrame), kFrame);
    }
    Triggers(0.0f);
    Add(TimelineStep::Kind::Press, static_cast<std::uint32_t>(VRButton::One));
    ASSERT_TRUE(
        RunUntil([&] { return cart->speed <= 0.0f; }, static_cast<int>(3.0f / kFrame), kFrame));
    Add(TimelineStep::Kind::Release, static_cast<std::uint32_t>(VRButton::One));
    Step(5, kFrame);
    EXPECT_LT(distance(), 12.0f) << "from " << start << " m";
    const Vector3 head = gm().playerSetter->headCamera->transform().position();
    EXPECT_LT(LaunchMath::Flat(head - cart->transform().position()).magnitude(), 1.5f)
        << "the player rode along";

    // Out of the cart with the second face button.
    Add(TimelineStep::Kind::Press, static_cast<std::uint32_t>(VRButton::Two));
    Add(TimelineStep::Kind::Release, static_cast<std::uint32_t>(VRButton::Two), 0.1);
    ASSERT_TRUE(
        RunUntil([&] { return !cart->driving(); }, static_cast<int>(1.0f / kFrame), kFrame));
    Step(static_cast<int>(0.5f / kFrame), kFrame);

    // A step to the ball with the teleport pointer, and the next stroke from where it lies.
    PointAndRelease(rest, 0.3);
    ASSERT_TRUE(RunUntil(
        [&] {
            return LaunchMath::Flat(gm().playerSetter->transform().position() - rest).magnitude() <
                   2.0f;
        },
        static_cast<int>(5.0f / kFrame), kFrame));
    Step(2, kFrame);
    ASSERT_TRUE(Swing(60.0f, -3.0f));
    EXPECT_LT((ball().GetHitPosition() - rest).magnitude(), 1e-3f) << "struck where it lay";
    EXPECT_GT(LaunchMath::Flat(ball().transform().position() - rest).magnitude(), 10.0f);
}

}  // namespace
