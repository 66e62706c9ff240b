/*
 * Plays strokes through the physics from launch to rest, with the bounce, roll and stop logic
 * working from the ball's contacts. Putts are compared with the stopping distance of constant
 * friction, iron landings with worked rebounds and with one another by surface, and a full swing
 * with the tour's carry. Launch sets the ball's velocity and spin directly, while the drive goes
 * through the club and the swing script. The rig's logic object counts hits and stops, which shows
 * that a stroke is reported once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "kits/ShotRig.h"
#include "shot/BallBounce.h"
#include "shot/BallSpinV2.h"
#include "shot/BallState.h"
#include "shot/BallStopper.h"
#include "shot/Club.h"
#include "shot/ClubSwingScript.h"
#include "shot/ClubTourAverages.h"
#include "shot/LaunchMath.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

constexpr float kRadius = 0.02135f;

// Whole strokes over the course kit's surfaces: the ball's contacts call the bounce and the
// stop test, the stop is reported to the round.
class ShotStrokeTest : public testing_support::WorldTest {
protected:
    // The ball, at rest on the ground at `from`, leaves with that velocity and spin, as after a
    // strike.
    void Launch(const Vector3& from, const Vector3& velocity, float spinRate, bool sliding) {
        rig.RestBallAt(from);
        // A few frames let the ball settle into contact with the ground before the hit position is
        // saved.
        Step(3);
        rig.ball->SaveHitPosition();
        rig.ball->OnClubHit();
        // Velocity and spin are set after OnClubHit, so the values given here are the ones the
        // ball leaves with. Sliding and iterations are overwritten too, because a test may launch
        // the same ball several times.
        rig.body->SetVelocity(velocity);
        // The axis is level and at right angles to the flight: a velocity along +z gives (-1, 0,
        // 0), the axis the landing test sets by hand. A purely vertical velocity would have no
        // such axis.
        rig.spin->spinAxis = Vector3::Cross(velocity, Vector3::up()).normalized();
        rig.spin->spinRate = spinRate;
        rig.spin->sliding = sliding;
        rig.spin->iterations = 0;
    }
    // The ball counts as at rest once it leaves the hit state. The result is false when the frames
    // run out first, so callers assert it.
    bool RunToRest(int maxFrames = 4000) {
        return RunUntil([&] { return !rig.ball->IsHit(); }, maxFrames);
    }
    float Travel(const Vector3& from) const {
        return LaunchMath::Flat(rig.body->position() - from).magnitude();
    }

    golftest::ShotRig rig{ClubId::Drive, false};
};

TEST_F(ShotStrokeTest, APuttOnAFlatGreenStopsWhereTheRollingFrictionSays) {
    rig.kit.Ground("green", Vector3(0.0f, 0.0f, 0.0f), 40.0f);
    // The course green's friction: 0.063 x 5/7 g, about 0.44 m/s^2.
    const float deceleration = 0.063f * 5.0f / 7.0f * 9.81f;
    for (const float speed : {0.8f, 1.83f, 3.0f}) {
        // The longest putt runs about 10.2 m, so starting at z = -10 keeps it on the green, which
        // reaches 20 m from the centre.
        const Vector3 from(0.0f, kRadius, -10.0f);
        Launch(from, Vector3(0.0f, 0.0f, speed), 0.0f, false);
        ASSERT_TRUE(RunToRest()) << speed;
        EXPECT_TRUE(rig.ball->IsStopped()) << speed;
        EXPECT_TRUE(rig.ball->IsAtGreen()) << speed;
        // Constant braking gives v squared / 2a: at 1.83 m/s that is 3.35 / 0.883, about 3.79 m.
        EXPECT_NEAR(Travel(from), speed * speed / (2.0f * deceleration), 0.03f) << speed;
        EXPECT_NEAR(rig.body->position().x, 0.0f, 1e-3f) << speed;
    }
}

TEST_F(ShotStrokeTest, ASlidingPuttStopsShortOfARollingOne) {
    rig.kit.Ground("green", Vector3(0.0f, 0.0f, 0.0f), 40.0f);
    const Vector3 from(0.0f, kRadius, -10.0f);
    Launch(from, Vector3(0.0f, 0.0f, 1.83f), 0.0f, false);
    ASSERT_TRUE(RunToRest());
    const float rolled = Travel(from);
    // Same start and speed as the rolling putt, so the sliding flag alone explains the shorter
    // run. The flag has to be cleared by the time the ball rests.
    Launch(from, Vector3(0.0f, 0.0f, 1.83f), 0.0f, true);
    ASSERT_TRUE(RunToRest());
    EXPECT_LT(Travel(from), rolled - 0.3f);
    EXPECT_FALSE(rig.spin->sliding);
}

TEST_F(ShotStrokeTest, LandingsBounceAndRollByTheirSurface) {
    struct Case {
        const char* tag;
        TurfZone zone;
        // The first rebound (up, forward, m/s) where the worked landings give one.
        float up, forward;
    };
    const Case surfaces[] = {{"green", TurfZone::Green, 4.42f, 2.89f},
                             {"rough1", TurfZone::Fairway, 3.75f, 2.71f},
                             {"rough3", TurfZone::Rough, 0.0f, 0.0f},
                             {"bunker", TurfZone::Bunker, 0.0f, 0.0f}};
    // Huge start values let the first surface pass the comparisons below. The table runs from the
    // liveliest surface to the deadest, so reordering its rows would break them.
    float lastRoll = 1e9f;
    float lastHop = 1e9f;
    for (const Case& c : surfaces) {
        SCOPED_TRACE(c.tag);
        // A fresh world for each surface keeps the previous ground and ball out of the contacts.
        // It is entered before the rig is built, and the rig, declared later, is destroyed before
        // the scope and the world.
        auto world = std::make_unique<engine::World>();
        const engine::World::Scope scope = world->Enter();
        world->scenes().Create("Surface");
        golftest::ShotRig local(ClubId::Iron7, false);
        local.kit.Ground(c.tag, Vector3(0.0f, 0.0f, 40.0f), 120.0f);
        // A 7-iron coming down at 23.6 m/s, 46 degrees, 5540 rpm, just before it lands.
        const float a = 46.0f * engine::Mathf::Deg2Rad;
        // The speed splits into about 17.0 m/s down and 16.4 m/s forward.
        const Vector3 landing(0.0f, -23.6f * std::sin(a), 23.6f * std::cos(a));
        const Vector3 from(0.0f, 0.2f, 0.0f);
        local.RestBallAt(from);
        local.ball->SaveHitPosition();
        local.ball->OnClubHit();
        local.body->SetVelocity(landing);
        local.spin->spinAxis = Vector3(-1, 0, 0);
        // The spin rate is kept in radians per second: 5540 rpm is about 580.
        local.spin->spinRate = 5540.0f / LaunchMath::kRadPerSecToRpm;
        // The first rebound: the velocity right after the first ground contact.
        ASSERT_TRUE(world->RunUntil([&] { return local.ball->IsTouchingGround(); }, 100, 0.02f));
        const Vector3 land = local.body->position();
        const Vector3 rebound = local.body->velocity();
        float hop = 0.0f;
        ASSERT_TRUE(world->RunUntil(
            [&] {
                // The highest point is tracked from the first contact on, so the fall before the
                // landing doesn't count as a hop. Subtracting the radius makes a ball lying on the
                // ground read zero.
                hop = std::max(hop, local.body->position().y - kRadius);
                return !local.ball->IsHit();
            },
            3000, 0.02f));
        const float roll = LaunchMath::Flat(local.body->position() - land).magnitude();
        std::printf("%-7s rebound up %.2f fwd %.2f m/s, hop %.2f m, roll-out %.2f m, rest %s\n",
                    c.tag, rebound.y, rebound.z, hop, roll,
                    engine::EnumName(local.ball->GetTurfZone()).c_str());
        // A zero marks a surface with no worked rebound. Those rows are still checked for their
        // zone and for rolling and hopping no further than the row before.
        if (c.up > 0.0f) {
            EXPECT_NEAR(rebound.y, c.up, c.up * 0.05f);
            EXPECT_NEAR(rebound.z, c.forward, c.forward * 0.05f);
        }
        EXPECT_TRUE(local.ball->IsStopped());
        EXPECT_EQ(local.ball->GetTurfZone(), c.zone);
        EXPECT_LE(roll, lastRoll);
        EXPECT_LE(hop, lastHop + 0.01f);
        lastRoll = roll;
        lastHop = hop;
        // The stop reaches the round some time after the ball rests. These 1.2 s give it time to
        // arrive, and would also show a second report.
        world->RunFrames(60, 0.02f);
        EXPECT_EQ(local.logic->stops, 1);
    }
}

TEST_F(ShotStrokeTest, ATourDriveCarriesLandsRollsAndIsReportedOnce) {
    rig.kit.Ground("rough1", Vector3(0.0f, 0.0f, 300.0f), 800.0f);
    const ClubTourAverage& drive = kClubTourAverages[0];
    rig.swing->headSpeed = drive.clubMph * LaunchMath::kMphToMs;
    rig.swing->attackAngle = drive.attackDeg;
    rig.RestBallAt(Vector3(0.0f, kRadius, 0.0f));
    // Hits are switched off while the club is brought to the ball, so that setting it down can't
    // count as a stroke. They are back on well before the swing.
    rig.club->enableHit = false;
    rig.swing->Address();
    Step(5);
    rig.club->enableHit = true;
    Step(60);
    rig.swing->Swing();
    ASSERT_TRUE(RunUntil([&] { return rig.ball->IsHit(); }, 200));
    const Vector3 start = rig.ball->GetHitPosition();
    bool airborne = false;
    float carry = -1.0f;
    ASSERT_TRUE(RunUntil(
        [&] {
            const Vector3 p = rig.body->position();
            // The ball touches the ground before it takes off, so a contact counts as the landing
            // after it has risen 5 cm.
            airborne = airborne || p.y > start.y + 0.05f;
            // The start value of -1 doubles as a not-yet-landed mark: once the first landing has
            // set the carry, later bounces leave it alone.
            if (airborne && carry < 0.0f && rig.ball->IsTouchingGround()) {
                carry = LaunchMath::Flat(p - start).magnitude();
            }
            return !rig.ball->IsHit();
        },
        4000));
    const float total = LaunchMath::Flat(rig.body->position() - start).magnitude();
    std::printf("drive carry %.1f yd, total %.1f yd, side %.1f yd\n", carry / kMetresPerYard,
                total / kMetresPerYard, rig.body->position().x / kMetresPerYard);
    EXPECT_NEAR(carry / kMetresPerYard, drive.carryYd, drive.carryYd * 0.05f);
    EXPECT_GT(total, carry + 5.0f);
    EXPECT_EQ(rig.ball->GetTurfZone(), TurfZone::Fairway);
    // At the moment the ball rests nothing has been reported; 55 frames later there is exactly one
    // stop, for one hit.
    EXPECT_EQ(rig.logic->stops, 0);
    Step(55);
    EXPECT_EQ(rig.logic->stops, 1);
    EXPECT_EQ(rig.logic->hits, 1);
}

}  // namespace
