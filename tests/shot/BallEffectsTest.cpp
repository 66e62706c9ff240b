/*
 * Checks what the player sees around the ball: pond splash, trail, hit particles and ground
 * shadow. The fixture's ShotRig supplies an assembled ball, and the tests write its BallState data
 * directly to put it in flight, at rest, in a bunker or on the green. They then either call a
 * component's handler, such as OnPoleHit or OnClubHit, or step the world so that physics and
 * updates trigger the effect. Those state fields act as guards for the effects, so they have to be
 * set before the handler runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Text.h"
#include "kits/ShotRig.h"
#include "presentation/GraphicSettings.h"
#include "round/GolfManager.h"
#include "scenes/CourseHoles.h"
#include "shot/BallParticles.h"
#include "shot/BallShadow.h"
#include "shot/BallState.h"
#include "shot/BallStopper.h"
#include "shot/BallTrail.h"
#include "shot/ClubType.h"
#include "shot/TriggerParticles.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

// The played ball of the game's assembly on the shot rig's fairway.
class BallEffects : public testing_support::WorldTest {
protected:
    BallTrail& trail() { return *rig.ball->GetComponent<BallTrail>(); }
    engine::TrailRenderer& renderer() { return *trail().normalTrail; }
    // A stroke rolling along +z at that speed.
    void Rolling(float speed) {
        // The state must be Hit for the ball to count as in flight. Clearing stopNotified and
        // atPond removes what an earlier stop may have left behind, so the next one can be
        // reported afresh.
        rig.ball->data.state = BallState::State::Hit;
        rig.ball->data.stopNotified = false;
        rig.ball->data.atPond = false;
        rig.body->SetVelocity(Vector3(0, 0, speed));
    }
    golftest::ShotRig rig;
};

TEST_F(BallEffects, ABallRollingIntoAPondSplashesOnceAndStopsThereForTheWaterRule) {
    engine::SceneObject& pond = rig.kit.Water(Vector3(0, 0, 3), 4.0f, 0.5f);
    Scenes::AddSplash(pond);
    auto* splash = pond.GetComponent<TriggerParticles>();
    ASSERT_NE(splash, nullptr);
    engine::ParticleSystem& burst = *splash->particles.front();
    // Starts the trail first, so that finding it no longer emitting after the splash means
    // something.
    trail().OnPoleHit();
    Rolling(4.0f);
    // The ball enters the water through the simulation here, not through a direct handler call.
    ASSERT_TRUE(RunUntil([&] { return rig.ball->IsAtPond(); }, 100));
    EXPECT_EQ(burst.plays(), 1);
    EXPECT_TRUE(burst.gameObject().activeSelf());
    EXPECT_TRUE(rig.ball->IsStopped());
    EXPECT_TRUE(rig.stopper->IsFreezed());
    EXPECT_FALSE(renderer().emitting);
    // The splash stands on the water's surface.
    EXPECT_NEAR(burst.transform().position().y, 0.0f, 0.02f);
    // The stop is reported like any other, with the ball in the water.
    Step(60);
    EXPECT_EQ(rig.logic->stops, 1);
    EXPECT_TRUE(rig.ball->IsOut());

    // Already in water, or no longer in flight: no second splash.
    splash->OnTriggerEnter(*rig.ballCollider);
    // With atPond cleared, only the ball being at rest can still hold back the splash.
    rig.ball->data.atPond = false;
    splash->OnTriggerEnter(*rig.ballCollider);
    EXPECT_EQ(burst.plays(), 1);
}

TEST_F(BallEffects, OnlyTheGamesBallInFlightSplashes) {
    engine::SceneObject& pond = rig.kit.Water(Vector3(0, 0, 3), 4.0f, 0.5f);
    Scenes::AddSplash(pond);
    auto* splash = pond.GetComponent<TriggerParticles>();
    engine::SceneObject& stone = Create("Stone");
    stone.transform().SetPosition(Vector3(0, 0, 3));
    auto& stoneCollider = stone.AddComponent<engine::SphereCollider>();
    // Puts the ball in flight without moving it. The world is not stepped in this test, so the
    // handler is called by hand, and each call breaks a different condition.
    Rolling(0.0f);
    splash->OnTriggerEnter(stoneCollider);  // not tagged "ball"
    rig.ball->isSample = true;
    rig.ball->transform().SetPosition(Vector3(0, 0, 3));
    splash->OnTriggerEnter(*rig.ballCollider);  // a planner's sample ball
    // Restored so that the last call is refused for the Stop state alone.
    rig.ball->isSample = false;
    rig.ball->data.state = BallState::State::Stop;
    splash->OnTriggerEnter(*rig.ballCollider);  // at rest
    EXPECT_EQ(splash->particles.front()->plays(), 0);
    EXPECT_FALSE(rig.ball->IsAtPond());
}

TEST_F(BallEffects, APuttLeavesATrailOnlyWhenThePlayerAskedForOne) {
    struct Case {
        const char* name;
        ClubType club;
        // Only the putter consults this preference; the drive shows its trail with the key absent,
        // and a putt with the key absent counts as off.
        int toggle;  // -1: never written
        bool shown;
    };
    for (const Case c : {Case{"a drive", ClubType::Wood, -1, true},
                         Case{"a putt, toggle never written", ClubType::Putt, -1, false},
                         Case{"a putt, toggle off", ClubType::Putt, 0, false},
                         Case{"a putt, toggle on", ClubType::Putt, 1, true}}) {
        if (c.toggle >= 0) {
            world().prefs().SetInt(BallTrail::kGreenTrailKey, c.toggle);
        } else {
            // Preferences outlive a pass of the loop, so "never written" has to delete whatever an
            // earlier row stored.
            world().prefs().DeleteKey(BallTrail::kGreenTrailKey);
        }
        rig.gm->clubType = c.club;
        // Drops the previous row's trail, which would otherwise decide IsNormalTrailActive for a
        // row that shows none.
        trail().ClearTrail();
        rig.ball->data.hitPosition = Vector3(1, 0, 2);
        trail().OnPoleHit();
        EXPECT_EQ(trail().IsNormalTrailActive(), c.shown) << c.name;
        if (c.shown) {
            EXPECT_TRUE(renderer().emitting) << c.name;
            EXPECT_EQ(renderer().materials().front(), trail().matOpaque) << c.name;
        }
    }
}

TEST_F(BallEffects, TheTrailsOpacityFollowsTheIntensityAndTheFadeTakesTwoSeconds) {
    struct Case {
        float opacity;
        float alpha;
    };
    // Opacities below 0.005 become fully transparent: 0.004 gives 0 while 0.005 is kept. Both
    // materials must agree, because the fade swaps one for the other.
    for (const Case c :
         {Case{0.8f, 0.8f}, Case{0.0f, 0.0f}, Case{0.004f, 0.0f}, Case{0.005f, 0.005f}}) {
        trail().UpdateMaterial(c.opacity);
        EXPECT_FLOAT_EQ(trail().matOpaque->GetColor("_BaseColor").a, c.alpha) << c.opacity;
        EXPECT_FLOAT_EQ(trail().matTransparent->GetColor("_BaseColor").a, c.alpha) << c.opacity;
    }
    rig.ball->data.hitPosition = Vector3::zero();
    rig.gm->clubType = ClubType::Wood;
    trail().OnPoleHit();
    Step(5);
    trail().FadeAway();
    // The opaque material cannot fade, so FadeAway switches the renderer to the transparent one.
    EXPECT_EQ(renderer().materials().front(), trail().matTransparent);
    Step(99);  // 1.98 s
    EXPECT_TRUE(trail().fadingAway);
    EXPECT_TRUE(renderer().emitting);
    // Two more steps of 0.02 s reach 2.02 s, just past the two-second fade. The trail then stops
    // emitting and its points are removed.
    Step(2);
    EXPECT_FALSE(trail().fadingAway);
    EXPECT_FALSE(renderer().emitting);
    EXPECT_EQ(renderer().positionCount(), 0);
}

TEST_F(BallEffects, TheGraphicSettingsReachTheTrailWhenThePlayerChangesThem) {
    auto& settings = rig.gm->gameObject().AddComponent<GraphicSettings>();
    Step(1);
    settings.trailColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    settings.trailIntensitySlider = 3.0f;
    settings.UpdateSettings();
    const engine::Color color = trail().matOpaque->GetColor("_BaseColor");
    // The slider sets the alpha in tenths, 3 giving 0.3, and replaces the alpha of 1 in
    // trailColor. The green channel of 0 shows that the colour itself arrived.
    EXPECT_FLOAT_EQ(color.a, 0.3f);
    EXPECT_FLOAT_EQ(color.g, 0.0f);
}

TEST_F(BallEffects, TheHitThrowsUpGrassOrSandByTheBallsSpeed) {
    BallParticles& particles = *rig.ball->GetComponent<BallParticles>();
    // Fixes the scale so that the cases are round fractions: 15 / 60 is a quarter.
    particles.maxForce = 60.0f;
    struct Case {
        const char* name;
        float speed;
        bool bunker;
        int level;
    };
    // On grass each quarter of maxForce adds a level: 14.9 gives 0, 15 gives 1 and 30 gives 2.
    // Full speed would give 4 but is clamped to 3. A bunker raises the level, so a quarter already
    // reaches the top.
    for (const Case c : {Case{"a quarter from a bunker clamps to the top", 15.0f, true, 3},
                         Case{"a quarter from grass", 15.0f, false, 1},
                         Case{"just below a quarter", 14.9f, false, 0},
                         Case{"full speed", 60.0f, false, 3}, Case{"half", 30.0f, false, 2}}) {
        EXPECT_EQ(particles.Level(c.speed, c.bunker), c.level) << c.name;
    }
    rig.ball->data.hitPosition = Vector3::zero();
    rig.ball->data.atBunker = true;
    rig.ball->data.atGrass = false;
    rig.body->SetVelocity(Vector3(0, 5, 15));
    particles.OnClubHit();
    // The speed of (0, 5, 15) is about 15.8, just over a quarter, which is level 3 in a bunker.
    // Level 3 plays index 2, so the arrays are indexed by level minus one.
    EXPECT_EQ(particles.particlesBunker[2]->plays(), 1);
    EXPECT_EQ(particles.particlesGrass[0]->plays(), 0);
    // The burst points up the flight, 8 degrees nearer the sky.
    const Vector3 along = particles.particlesBunker[2]->transform().forward();
    // The flight is about 71.6 degrees from straight up, so the burst should be at about 63.6.
    EXPECT_NEAR(Vector3::Angle(along, Vector3::up()),
                Vector3::Angle(Vector3(0, 5, 15), Vector3::up()) - 8.0f, 0.1f);
    // atBunker is still true, so this also shows that the green takes precedence.
    rig.ball->data.atGreen = true;
    particles.OnClubHit();
    EXPECT_EQ(particles.particlesBunker[2]->plays(), 1) << "nothing from the green";
}

TEST_F(BallEffects, TheShadowLiesUnderAGroundedBallAndHidesInFlight) {
    BallShadow* shadow = nullptr;
    // The shadow is a root object rather than a child of the ball, so it is found through its
    // ballState pointer.
    for (engine::SceneObject* root : scene().GetRootObjects()) {
        if (auto* found = root->GetComponent<BallShadow>(); found && found->ballState == rig.ball) {
            shadow = found;
        }
    }
    ASSERT_NE(shadow, nullptr);
    rig.RestBallAt(Vector3(1, 0.03f, 2));
    Step(5);
    ASSERT_TRUE(rig.ball->IsTouchingGround());
    EXPECT_TRUE(shadow->shadowSprite->enabled());
    EXPECT_FLOAT_EQ(shadow->shadowSprite->color.a, 0.75f);
    EXPECT_NEAR(shadow->transform().position().x, 1.0f, 0.01f);
    // The ball was placed at height 0.03, but the shadow lies on the ground at 0.
    EXPECT_NEAR(shadow->transform().position().y, 0.0f, 0.01f);
    rig.ball->data.touchingGround = false;
    rig.ball->data.state = BallState::State::Hit;
    // Without gravity the ball keeps climbing at 10 m/s through the three steps, so no new ground
    // contact can bring the shadow back.
    rig.body->SetUseGravity(false);
    rig.body->SetVelocity(Vector3(0, 10, 10));
    Step(3);
    EXPECT_FALSE(rig.ball->IsTouchingGround());
    EXPECT_FALSE(shadow->shadowSprite->enabled());
}

}  // namespace
