/*
 * Drives the play panel's shot monitor as a stroke would and reads back its boxes, then checks the
 * ball measures in a small world of their own. Monitor tests initialize the panel, which empties
 * its boxes, feed it swing, launch and distance numbers, and compare the texts or the layout. The
 * grip is simulated through a scripted XR runtime, so a press reaches the monitor by stepping the
 * world. Units and culture are shared settings that a test must choose before it feeds the
 * numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SystemConfig.h"
#include "core/UnitSystem.h"
#include "displays/PlayPanel.h"
#include "engine/core/Culture.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "engine/xr/ScriptedRuntime.h"
#include "engine/xr/XR.h"
#include "platform/VRController.h"
#include "platform/VRControllerOculus.h"
#include "round/GolfManager.h"
#include "scenes/CourseLayers.h"
#include "shot/BallMeasures.h"
#include "shot/BallState.h"
#include "shot/PhysicsManager.h"
#include "shot/ShotDetails.h"
#include "tests/support/GameFixture.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;
namespace mask = engine::xr::mask;
using Box = ShotDetails::Box;

// The play panel's monitor in the game's logic scene, with a grip the test holds.
class LaunchMonitor : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The XR layer takes ownership of the runtime; the pointer kept here only serves to add
        // scripted button steps later.
        runtime_ = static_cast<engine::xr::ScriptedRuntime*>(
            &engine::xr::Install(std::make_unique<engine::xr::ScriptedRuntime>()));
        VRController::SetImpl(std::make_unique<VRControllerOculus>());
        config_ = SystemConfig::instance();
        // The scene may already hold a config. One is created only when there is none, so that the
        // tests can write its units.
        if (config_ == nullptr) {
            config_ = &Create("SystemConfig").AddComponent<SystemConfig>();
        }
        // A fatal failure here ends the setup and skips the test body, so the dereferences below
        // and in monitor() are not reached without a panel.
        ASSERT_TRUE(playPanel().shotDetails);
        // The monitor reads the grip while the play panel is the screen shown.
        playPanel().gameObject().SetActive(true);
        playPanel().shotDetails->SetActive(true);
    }
    // The culture is global: without this reset the Spanish case could leave decimal commas to
    // later tests.
    void TearDown() override {
        engine::Culture::SetCurrent(engine::Culture::Invariant());
        GameFixture::TearDown();
    }
    ShotDetails& monitor() { return *playPanel().shotDetails->GetComponent<ShotDetails>(); }
    // Queues a press or release of the primary hand trigger, then steps the world twice, so that
    // callers can check the layout straight after the call.
    void Grip(bool held) {
        engine::xr::TimelineStep step;
        step.kind =
            held ? engine::xr::TimelineStep::Kind::Press : engine::xr::TimelineStep::Kind::Release;
        step.frame = 0;
        step.buttons = mask::PrimaryHandTrigger;
        runtime_->Add(step);
        Step(2);
    }
    // A stroke of the aerodynamic (1) or arcade (0) model whose numbers all came in.
    void Stroke(int version, bool landed) {
        // The version is set before the monitor is initialized, and initializing comes before the
        // numbers because it clears the boxes of the previous stroke.
        ball().SetPhysicsVersion(version);
        monitor().Initialize(true);
        monitor().SetSwingData(40.0f, -2.0f, 14.0f, 16.0f, false);
        monitor().SetBallSpeed(60.0f, Vector3::zero());
        monitor().SetApex(20.0f, Vector3(0, 20, 80));
        // Leaving the carry out is how a shot that never landed looks to the monitor; the total
        // still arrives last.
        if (landed) {
            monitor().SetCarry(180.0f);
        }
        monitor().SetTotal(200.0f);
    }

    engine::xr::ScriptedRuntime* runtime_ = nullptr;
    SystemConfig* config_ = nullptr;
};

TEST_F(LaunchMonitor, FormatsEachNumberInTheUnitsAndCultureOfThePlayer) {
    struct Case {
        const char* name;
        DistanceUnits units;
        const char* culture;
        Box box;
        std::function<void(ShotDetails&)> set;
        const char* shown;
    };
    // The helpers capture by value because the function they return runs in the loop below, long
    // after their own parameters are gone.
    const auto swing = [](float speed, float attack, float loft) {
        return [=](ShotDetails& m) { m.SetSwingData(speed, attack, loft, 0.0f, false); };
    };
    const auto launch = [](float angle, float spin, float axis, float smash) {
        return [=](ShotDetails& m) { m.SetLaunchData(angle, spin, axis, smash, false); };
    };
    // Inputs are in SI units. A spin of 300 rad/s is 300 * 60 / (2 * pi) = 2865 rpm, 50 m/s is 180
    // km/h or 111.8 mph, and 200 m is 218.7 yards. The smash factor is shown times 100 without a
    // decimal point. Ties round to the even digit: -3.25 shows -3.2, 14.25 shows 14.2 and a curve
    // of -5.5 shows -6.
    const std::vector<Case> cases{
        {"spin in rpm", DistanceUnits::Metric, "", Box::SpinRate, launch(10, 300, 0, 1), "2865"},
        {"smash factor", DistanceUnits::Metric, "", Box::SmashFactor, launch(10, 0, 0, 1.45f),
         "145"},
        {"attack to even tenths", DistanceUnits::Metric, "", Box::AttackAngle,
         swing(40, -3.25f, 14), "-3.2"},
        {"loft to even tenths", DistanceUnits::Metric, "", Box::DynamicLoft, swing(40, 0, 14.25f),
         "14.2"},
        {"launch in Spanish", DistanceUnits::Metric, "es-ES", Box::LaunchAngle,
         launch(12.34f, 0, 0, 1), "12,3"},
        {"club speed in km/h", DistanceUnits::Metric, "", Box::ClubSpeed, swing(50, 0, 0), "180"},
        {"club speed in mph", DistanceUnits::US, "", Box::ClubSpeed, swing(50, 0, 0), "112"},
        {"carry in metres", DistanceUnits::Metric, "", Box::Carry,
         [](ShotDetails& m) { m.SetCarry(200.0f); }, "200"},
        {"carry in yards", DistanceUnits::US, "", Box::Carry,
         [](ShotDetails& m) { m.SetCarry(200.0f); }, "219"},
        {"apex in feet", DistanceUnits::US, "", Box::Apex,
         [](ShotDetails& m) { m.SetApex(30.0f, Vector3::zero()); }, "98"},
        {"curve to the even metre", DistanceUnits::Metric, "", Box::Curve,
         [](ShotDetails& m) { m.SetCurve(-5.5f, false); }, "-6"},
        {"face to path", DistanceUnits::Metric, "", Box::FaceToPath,
         [](ShotDetails& m) {
             // The second direction is turned 5 degrees to the right of the first (sin 5 =
             // 0.0871557), which is shown with a minus sign.
             m.SetSwingSchema(Vector3(0, 0, 1), Vector3(0.0871557f, 0, 0.9961947f), 0.0f);
         },
         "-5.0"},
    };
    for (const Case& c : cases) {
        config_->unitSystem = c.units;
        engine::Culture::SetCurrent(*c.culture != '\0' ? engine::Culture::FromName(c.culture)
                                                       : engine::Culture::Invariant());
        monitor().Initialize(true);
        // Proves that the box was emptied, so the text checked next comes from this case and not
        // from an earlier one.
        EXPECT_FALSE(monitor().IsShown(c.box)) << c.name;
        c.set(monitor());
        EXPECT_EQ(monitor().Shown(c.box), c.shown) << c.name;
        // The formatted value and the text element on the panel are checked separately, since a
        // box could hold the right string without drawing it.
        EXPECT_EQ(monitor().graphicTexts[c.box]->text(), c.shown) << c.name;
    }
}

// Both strokes are the same except for the carry of 180 against a total of 200, so the boxes
// differ only when a carry was reported.
TEST_F(LaunchMonitor, AShotThatNeverLandedShowsItsTotalAsTheCarryToo) {
    Stroke(1, false);
    EXPECT_EQ(monitor().Shown(Box::Carry), monitor().Shown(Box::Total));
    Stroke(1, true);
    EXPECT_NE(monitor().Shown(Box::Carry), monitor().Shown(Box::Total));
}

TEST_F(LaunchMonitor, TheArcadeModelKeepsTheMinimalLayoutAndExplainsWhy) {
    Stroke(0, true);
    EXPECT_TRUE(monitor().iconKVQ->activeSelf());
    EXPECT_FALSE(monitor().buttonMoreInfo->activeSelf());
    Grip(true);
    EXPECT_FALSE(monitor().extendedMode);
    monitor().FixExtendedMode(true);
    // Of the two explanations, only the one meant for the local player opens.
    monitor().OnKVQClicked();
    EXPECT_TRUE(monitor().infoNoRLXLocalPlayer->activeSelf());
    EXPECT_FALSE(monitor().infoNoRLXOtherPlayer->activeSelf());
}

TEST_F(LaunchMonitor, TheGripShowsTheExtendedLayoutUnlessThePlayerPinnedIt) {
    // Stroke sets the version on the ball only; this sets the player's own choice to the
    // aerodynamic model as well.
    PhysicsManager::instance()->SetPhysicsVersion(1);
    Stroke(1, true);
    EXPECT_TRUE(monitor().buttonMoreInfo->activeSelf());
    EXPECT_FALSE(monitor().extendedMode);
    Grip(true);
    EXPECT_TRUE(monitor().extendedMode);
    EXPECT_TRUE(monitor().extendedContainer->activeSelf());
    // The carry box is not duplicated for the extended layout: the same object is moved under that
    // layout's slot.
    EXPECT_EQ(&monitor().boxes[Box::Carry]->transform().parent()->gameObject(),
              &monitor().slotExtCarry->gameObject());
    Grip(false);
    EXPECT_FALSE(monitor().extendedMode);
    EXPECT_TRUE(monitor().minimalContainer->activeSelf());

    // Pinning extends the layout at once, without the grip, and offers the button that leads back.
    // Unpinning below returns to the minimal layout while the grip is released.
    monitor().FixExtendedMode(true);
    EXPECT_TRUE(monitor().extendedMode);
    EXPECT_TRUE(monitor().buttonLessInfo->activeSelf());
    Grip(true);
    Grip(false);
    EXPECT_TRUE(monitor().extendedMode) << "pinned: the grip's release keeps it";
    monitor().FixExtendedMode(false);
    EXPECT_FALSE(monitor().extendedMode);

    // Nothing to show yet: the extended layout waits for the ball speed.
    monitor().Initialize(true);
    monitor().SetExtendedMode(true, true);
    EXPECT_FALSE(monitor().extendedMode);
}

// The ball's measures over a range with a target line along +z at x = 0.
class BallMeasuresTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        engine::SceneObject& object = Create("Ball");
        ball_ = &object.AddComponent<BallState>();
        measures_ = &object.AddComponent<BallMeasures>();
        // The field is a bit mask of layers, not a layer index, hence the shift.
        measures_->lineIron = 1 << Scenes::CourseLayers::kLineIron;
        measures_->ballState = ball_;
    }
    // The box is 0.2 m wide and 400 m long, so it covers x from -0.1 to 0.1 and z from -200 to
    // 200. The step runs before any measure looks for it.
    void Line() {
        engine::SceneObject& line = Create("Line");
        line.SetLayer(Scenes::CourseLayers::kLineIron);
        line.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.2f, 0.2f, 400.0f));
        Step(1);
    }
    // The stroke always starts at the origin, so the rest point alone gives the direction of the
    // shot; a rest at the origin gives none.
    float LineDistanceAt(const Vector3& rest) {
        ball_->data.hitPosition = Vector3::zero();
        ball_->transform().SetPosition(rest);
        return measures_->GetDistanceLine();
    }
    BallState* ball_ = nullptr;
    BallMeasures* measures_ = nullptr;
};

TEST_F(BallMeasuresTest, TheTargetLineIsFoundOnEitherSideAndOnTheBallItself) {
    Create("SystemConfig").AddComponent<SystemConfig>().unitSystem = DistanceUnits::Metric;
    EXPECT_EQ(LineDistanceAt(Vector3(3, 0, 100)), -1.0f) << "no line in the scene";
    Line();
    // The distance runs to the near face of the box and has no sign: 3 - 0.1 = 2.9 on the right, 4
    // - 0.1 = 3.9 on the left.
    EXPECT_NEAR(LineDistanceAt(Vector3(3, 0, 100)), 2.9f, 0.05f);
    EXPECT_NEAR(LineDistanceAt(Vector3(-4, 0, 100)), 3.9f, 0.05f);
    EXPECT_EQ(LineDistanceAt(Vector3(0, 0, 100)), 0.0f) << "resting on the line";
    // A ball that has not moved is measured across its launch.
    measures_->hitDirection = Vector3(0, 0, 1);
    EXPECT_EQ(LineDistanceAt(Vector3::zero()), 0.0f);
    // With neither a displacement nor a launch direction there is nothing to measure across, and
    // the answer is the same -1 as for a missing line.
    measures_->hitDirection = Vector3::zero();
    EXPECT_EQ(LineDistanceAt(Vector3::zero()), -1.0f);
}

TEST_F(BallMeasuresTest, ACurveToTheRightIsPositiveAndALowApexIsNotRecorded) {
    ball_->data.hitPosition = Vector3::zero();
    // The launch climbs and the ball ends 2 m below its start, yet the curve is 5: only the
    // sideways offset from the launch line counts.
    measures_->hitDirection = Vector3(0, 0.3f, 1).normalized();
    ball_->transform().SetPosition(Vector3(5, -2, 100));
    EXPECT_NEAR(measures_->GetBallCurve(false), 5.0f, 0.01f);
    ball_->transform().SetPosition(Vector3(-5, 0, 100));
    EXPECT_NEAR(measures_->GetBallCurve(false), -5.0f, 0.01f);
    // The limit is exclusive: an apex of exactly 1 m is ignored and 1.01 m is kept.
    measures_->SetApex(1.0f, Vector3::zero());
    EXPECT_FALSE(measures_->hasApex());
    measures_->SetApex(1.01f, Vector3::zero());
    EXPECT_TRUE(measures_->hasApex());
}

}  // namespace
