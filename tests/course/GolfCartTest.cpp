/*
 * Drives a parked cart through a scripted headset runtime and checks its motion, steering, height
 * over the ground, seating and engine sound. The fixture installs the runtime, lays flat ground
 * and gives the cart a rig and a head to follow. Tests queue button and axis events or move the
 * head, then call Step to let frames pass before they read the cart's state. Twenty-five steps
 * make half a second, so expected speeds follow from acceleration times frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "course/Buggy.h"
#include "course/PlaneConform.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/xr/ScriptedRuntime.h"
#include "engine/xr/XR.h"
#include "engine/xr/XRMasks.h"
#include "online/AvatarBalls.h"
#include "online/OnlineManager.h"
#include "platform/FadeScreen.h"
#include "platform/VRButton.h"
#include "platform/VRController.h"
#include "platform/VRControllerOculus.h"
#include "round/GolfManager.h"
#include "round/ISceneInitializer.h"
#include "scenes/CourseLayers.h"
#include "scenes/CourseScenery.h"
#include "shot/PlayerLimiter.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using engine::xr::TimelineStep;
using namespace Tarsel;
namespace mask = engine::xr::mask;

// Counts how often the scene is initialized, so a test can tell that getting out of the cart ran
// it exactly once more.
class CountingInitializer : public engine::Component, public ISceneInitializer {
public:
    void Initialize() override { ++runs; }
    std::vector<engine::SceneObject*> GetHoles() override { return {}; }
    int runs = 0;
};

// The game's cart parked on flat ground, with a rig whose head stands 1.6 m over its origin.
class GolfCartTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // Ownership goes to the engine, so the fixture keeps a bare pointer for adding events. The
        // downcast holds because the installed object is the one created here.
        runtime_ = static_cast<engine::xr::ScriptedRuntime*>(
            &engine::xr::Install(std::make_unique<engine::xr::ScriptedRuntime>()));
        VRController::SetImpl(std::make_unique<VRControllerOculus>());
        // The box is 1 m thick and centred at -0.5, which puts its top at y = 0, where the cart
        // stands.
        ground_ = &Ground(Vector3(0, -0.5f, 0), Vector3(200, 1, 200));
        cart_ = &Scenes::AddGolfCart(scene(), "GolfCart", Vector3::zero());
        SceneObject& rig = Create("Rig");
        rig.transform().SetPosition(Vector3(5, 0, 0));
        head_ = &SceneObject::Create("Head", rig.transform());
        head_->transform().SetLocalPosition(Vector3(0, 1.6f, 0));
        cart_->player = &rig.transform();
        cart_->headTracker = &head_->transform();
        Step();
    }
    // The implementation sits behind a static setter and would otherwise outlive the test.
    void TearDown() override { VRController::SetImpl(nullptr); }

    SceneObject& Ground(const Vector3& at, const Vector3& size) {
        SceneObject& ground = Create("Ground");
        ground.SetLayer(Scenes::CourseLayers::kTerrain);
        ground.transform().SetPosition(at);
        ground.AddComponent<engine::BoxCollider>().SetSize(size);
        return ground;
    }
    // Queues one event with time 0, so it is already due and acts on the frames stepped after the
    // call. A pressed button stays held, and an axis keeps its value, until a later event changes
    // it.
    void Input(TimelineStep::Kind kind, std::uint32_t buttons, std::uint32_t axis = 0,
               float value = 0.0f) {
        TimelineStep step;
        step.kind = kind;
        step.at = 0.0;
        step.buttons = buttons;
        step.axis = axis;
        step.value = value;
        runtime_->Add(step);
    }
    // Sends both triggers as buttons and as axes, so that the two forms agree. A value of 0.5
    // gives a press with the axes at half; 0 gives a release with the axes at rest.
    void Triggers(float value) {
        const auto buttons = static_cast<std::uint32_t>(VRButton::PrimaryIndexTrigger) |
                             static_cast<std::uint32_t>(VRButton::SecondaryIndexTrigger);
        Input(value > 0.0f ? TimelineStep::Kind::Press : TimelineStep::Kind::Release, buttons);
        Input(TimelineStep::Kind::Axis, 0,
              mask::AxisPrimaryIndexTrigger | mask::AxisSecondaryIndexTrigger, value);
    }
    void Button(VRButton button, bool held) {
        Input(held ? TimelineStep::Kind::Press : TimelineStep::Kind::Release,
              static_cast<std::uint32_t>(button));
    }
    // Sets the height of the forward vector against its horizontal length, so the heading does not
    // matter. Forward (0, 0.174, 0.985) gives about 10 degrees; 57.29578 turns radians into
    // degrees.
    float NoseUp() const {
        const Vector3 f = cart_->transform().forward();
        return std::atan2(f.y, std::sqrt(f.x * f.x + f.z * f.z)) * 57.29578f;
    }

    engine::xr::ScriptedRuntime* runtime_ = nullptr;
    SceneObject* ground_ = nullptr;
    Buggy* cart_ = nullptr;
    SceneObject* head_ = nullptr;
};

TEST_F(GolfCartTest, BothTriggersAccelerateAtTwiceTheRateAndTheCartCoastsToAStop) {
    cart_->GetIn();
    ASSERT_TRUE(cart_->driving());
    Triggers(1.0f);
    Step(25);  // 0.5 s
    // The tolerance leaves room for one frame more or less, which at 10 m/s2 is 0.2.
    EXPECT_NEAR(cart_->speed, 5.0f, 0.21f) << "2 x 5 m/s2";
    Step(50);
    EXPECT_FLOAT_EQ(cart_->speed, cart_->maxSpeed) << "held at the top speed";
    Triggers(0.0f);
    // Half a second at 5 m/s2 takes 2.5 off the top speed of 10. The 80 frames after that could
    // take off 8, more than the 7.5 left, so the speed has to end at 0 and not go negative.
    Step(25);
    EXPECT_NEAR(cart_->speed, 7.5f, 0.15f) << "coasting at 5 m/s2";
    Step(80);
    EXPECT_EQ(cart_->speed, 0.0f);
    EXPECT_GT(cart_->transform().position().z, 5.0f) << "it drove forward";
}

TEST_F(GolfCartTest, TheBrakeAtRestRollsBackForAFrameAndItsReleaseTogglesTheTilt) {
    cart_->GetIn();
    Button(VRButton::One, true);
    Step();
    // With an acceleration of 5 and a 0.02 s frame this is -0.2. The second frame gives -0.2
    // again, not -0.4, because the negative speed is brought back to 0 before the brake acts.
    EXPECT_FLOAT_EQ(cart_->speed, -2.0f * cart_->acceleration * kFrame);
    Step();
    EXPECT_FLOAT_EQ(cart_->speed, -2.0f * cart_->acceleration * kFrame) << "clamped, then braked";
    EXPECT_FALSE(cart_->enablePhysics);
    Button(VRButton::One, false);
    Step();
    EXPECT_TRUE(cart_->enablePhysics);
}

TEST_F(GolfCartTest, WithoutTiltTheCartTurnsAtOnceTowardsTheHeadButOnlyWhileMoving) {
    cart_->GetIn();
    head_->transform().SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
    Step(5);
    EXPECT_NEAR(cart_->transform().forward().z, 1.0f, 1e-4f) << "at rest it keeps its heading";
    Triggers(0.5f);
    Step(3);
    EXPECT_NEAR(cart_->transform().forward().x, 1.0f, 1e-3f);
    EXPECT_NEAR(cart_->transform().forward().y, 0.0f, 1e-4f) << "level";
}

TEST_F(GolfCartTest, OnASlopeTheTiltingCartPitchesWithTheGroundAndSettlesOnIt) {
    // The flat ground has to go first, or behind the centre it would stand above the ramp and hold
    // up the rear wheels.
    engine::Destroy(*ground_);
    SceneObject& ramp = Ground(Vector3(0, -0.5f, 0), Vector3(200, 1, 200));
    ramp.transform().SetRotation(engine::Quaternion::Euler(-10, 0, 0));  // rising along +Z
    cart_->transform().SetPosition(Vector3(0, 2, 0));
    cart_->enablePhysics = true;
    cart_->GetIn();
    Step(120);
    EXPECT_NEAR(NoseUp(), 10.0f, 0.3f) << "with the ground";
    // Levelled for its wheel rays, the cart rests on its front wheels, which stand higher.
    EXPECT_NEAR(cart_->transform().position().y, 0.84f * std::tan(10.0f / 57.29578f), 0.03f);
}

TEST_F(GolfCartTest, AWheelOverAHoleInTheGroundHoldsTheCartsHeight) {
    struct Case {
        const char* name;
        float groundWidth;
        float settled;
    };
    for (const Case& c : {Case{"all wheels on the ground", 200.0f, 0.0f},
                          Case{"one side off the ground", 0.6f, 1.0f}}) {
        SCOPED_TRACE(c.name);
        ground_->GetComponent<engine::BoxCollider>()->SetSize(Vector3(c.groundWidth, 1, 200));
        // The narrow strip is 0.6 m wide around x = -0.5, so it spans -0.8 to -0.2 and leaves the
        // wheels on the +X side over nothing. The cart then keeps the 1 m it started from instead
        // of coming down to 0.
        ground_->transform().SetPosition(Vector3(c.groundWidth > 1 ? 0.0f : -0.5f, -0.5f, 0));
        cart_->transform().SetPosition(Vector3(0, 1, 0));
        cart_->GetIn();
        Step(60);
        EXPECT_NEAR(cart_->transform().position().y, c.settled, 0.02f);
        cart_->GetOut();
    }
}

TEST_F(GolfCartTest, GettingOutByButtonOrByLeaningOutRestoresTheSceneAndStops) {
    auto& gm = Create("Round").AddComponent<GolfManager>();
    auto& initializer = Create("Start").AddComponent<CountingInitializer>();
    gm.sceneInitializer = &initializer;
    SceneObject& controller = Create("Controller");
    cart_->controller = &controller;
    struct Case {
        const char* name;
        bool button;
    };
    for (const Case& c : {Case{"second face button", true}, Case{"head out of the cart", false}}) {
        SCOPED_TRACE(c.name);
        log().Clear();
        const int runs = initializer.runs;
        cart_->GetIn();
        EXPECT_FALSE(controller.activeSelf()) << "the controller is hidden while driving";
        EXPECT_FALSE(cart_->shadow->gameObject().activeSelf());
        Triggers(1.0f);
        Step(5);
        ASSERT_TRUE(cart_->driving());
        if (c.button) {
            Button(VRButton::Two, true);
        } else {
            head_->transform().SetLocalPosition(Vector3(3, 1.6f, 0));
        }
        Step();
        EXPECT_FALSE(cart_->driving());
        EXPECT_EQ(cart_->speed, 0.0f);
        EXPECT_TRUE(log().ContainsExactly("Salir"));
        EXPECT_EQ(initializer.runs, runs + 1);
        EXPECT_TRUE(controller.activeSelf());
        EXPECT_TRUE(cart_->shadow->gameObject().activeSelf());
        // Undoes the throttle and both ways of leaving, whichever was used, so the next case
        // starts with nothing held and the head back over the rig.
        Triggers(0.0f);
        Button(VRButton::Two, false);
        head_->transform().SetLocalPosition(Vector3(0, 1.6f, 0));
        Step();
    }
}

TEST_F(GolfCartTest, ThePlayAreaLimiterBringsTheCartBackWithThePlayerSeated) {
    SceneObject& back = Create("Return");
    back.SetTag("returnPoint");
    back.transform().SetPosition(Vector3(0, 0, -40));
    // The area covers x from -2 to 2 and z from -42 to -38. The head comes from near z = 0, so the
    // closest edge is z = -38, while its x of -0.3 already lies inside.
    auto& area = back.AddComponent<engine::BoxCollider>();
    area.SetIsTrigger(true);
    area.SetSize(Vector3(4, 2, 4));
    auto& limiter = cart_->player->gameObject().AddComponent<PlayerLimiter>();
    limiter.headTracker = cart_->headTracker;
    limiter.container = cart_->player;
    cart_->GetIn();
    Step();
    limiter.SetValidPosition();
    EXPECT_TRUE(cart_->driving());
    const Vector3 head = head_->transform().position();
    EXPECT_NEAR(head.z, -38.0f, 1e-3f) << "the head at the return area's edge";
    EXPECT_NEAR(head.x, -0.3f, 1e-3f) << "within the area's width the head keeps its side";
    EXPECT_NEAR(cart_->seat->position().z, head.z, 1e-3f) << "still in the seat";
}

TEST_F(GolfCartTest, TheEngineSoundRisesWithSpeedAndStopsAtRest) {
    engine::AudioSource& sound = *cart_->audioSource;
    struct Case {
        float speed;
        float pitch;
    };
    // The pitch grows evenly from 0.5 by 0.025 per m/s: 0.5 + 5 x 0.025 = 0.625.
    for (const Case& c : {Case{0.0f, 0.5f}, Case{5.0f, 0.625f}, Case{10.0f, 0.75f}}) {
        cart_->speed = c.speed;
        EXPECT_FLOAT_EQ(cart_->EnginePitch(), c.pitch);
    }
    // Nobody gets in during this test, so the sound is shown to follow the speed even without a
    // driver.
    cart_->speed = 5.0f;
    Step();
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_FLOAT_EQ(sound.pitch, 0.625f);
    cart_->speed = 0.0f;
    Step();
    EXPECT_FALSE(sound.isPlaying());
}

}  // namespace
