/*
 * Pins down the velocity and spin that BallBounce::Compute returns for a ball landing on turf, on
 * sand and out of bounds. The fixture puts BallSpecs and BallBounce on one scene object, and the
 * tests call Compute directly with a surface normal, an incoming velocity, a spin in rad/s and a
 * TurfZone, without stepping the world. The worked landings fix absolute numbers, while other
 * tests compare results with one another across rotations, zones and landing angles. Some tests
 * change public tuning fields on the component before the call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "shot/BallBounce.h"
#include "shot/BallRadiusAndMass.h"
#include "shot/LaunchMath.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

// GoogleTest builds a new fixture for each test, so a test may change craterCoef, firstBounce or
// the debug fields without affecting the next one.
class BallBounceTest : public testing_support::WorldTest {
protected:
    BallBounceTest() {
        engine::SceneObject& ball = Create("Ball");
        ball.AddComponent<BallSpecs>();
        bounce = &ball.AddComponent<BallBounce>();
    }
    // A landing along +z, `angle` degrees below the horizontal.
    static Vector3 Landing(float speed, float angle) {
        const float a = angle * engine::Mathf::Deg2Rad;
        // Landing(10, 60) gives about (0, -8.66, 5): y is negative because the ball is coming
        // down, and x stays 0, so the whole bounce happens in the y-z plane.
        return {0.0f, -speed * std::sin(a), speed * std::cos(a)};
    }
    // Compute takes and returns rad/s while the cases are written in rpm. Rpm and Rad are
    // inverses; 5540 rpm is about 580 rad/s.
    static float Rpm(float rad) { return rad * LaunchMath::kRadPerSecToRpm; }
    static float Rad(float rpm) { return rpm / LaunchMath::kRadPerSecToRpm; }

    BallBounce* bounce = nullptr;
};

TEST_F(BallBounceTest, WorkedLandings) {
    struct Case {
        const char* name;
        float speed, angle, rpm;
        TurfZone zone;
        bool slipped;
        float up, forward, rpmAfter;
    };
    // Positive spin is backspin and negative spin is forward roll, so these landings all reverse
    // the spin. The first two rows differ only in zone: in SurfacesTable green and fairway share
    // both elasticities but have friction 0.25 and 0.4, and the ball slips only on the green.
    const Case cases[] = {
        {"7-iron on the green", 23.6f, 46.0f, 5540.0f, TurfZone::Green, true, 4.42f, 2.89f,
         -1186.0f},
        {"7-iron on the fairway", 23.6f, 46.0f, 5540.0f, TurfZone::Fairway, false, 3.75f, 2.71f,
         -1539.0f},
        {"driver on the fairway", 28.7f, 37.5f, 2050.0f, TurfZone::Fairway, false, 5.61f, 7.15f,
         -3722.0f},
    };
    for (const Case& c : cases) {
        const BallBounce::Result r =
            bounce->Compute(Vector3::up(), Landing(c.speed, c.angle), Rad(c.rpm), c.zone);
        EXPECT_EQ(r.slipped, c.slipped) << c.name;
        EXPECT_NEAR(r.velocity.y, c.up, 0.02f) << c.name;
        EXPECT_NEAR(r.velocity.z, c.forward, 0.02f) << c.name;
        EXPECT_NEAR(r.velocity.x, 0.0f, 1e-4f) << c.name;
        EXPECT_NEAR(Rpm(r.spinRate), c.rpmAfter, 5.0f) << c.name;
    }
}

TEST_F(BallBounceTest, TheLandingIsTheSameOnATiltedSurfaceAndInAnyDirection) {
    const BallBounce::Result flat =
        bounce->Compute(Vector3::up(), Landing(23.6f, 46.0f), Rad(5540.0f), TurfZone::Fairway);
    // Rotates by 12 degrees about x first, then by 37 degrees about the vertical. Normal and
    // velocity get the same rotation, so the outgoing velocity must be the flat result rotated
    // likewise, and the scalar spin must not change.
    const engine::Quaternion tilt = engine::Quaternion::AngleAxis(37.0f, Vector3::up()) *
                                    engine::Quaternion::AngleAxis(12.0f, Vector3::right());
    const BallBounce::Result tilted = bounce->Compute(
        tilt * Vector3::up(), tilt * Landing(23.6f, 46.0f), Rad(5540.0f), TurfZone::Fairway);
    EXPECT_LT((tilted.velocity - tilt * flat.velocity).magnitude(), 1e-3f);
    EXPECT_NEAR(tilted.spinRate, flat.spinRate, 1e-2f);
    // Travelling straight back along -z does not flip the frame.
    const BallBounce::Result back = bounce->Compute(Vector3::up(), Vector3(0.0f, -16.0f, -17.0f),
                                                    Rad(5540.0f), TurfZone::Fairway);
    const BallBounce::Result ahead = bounce->Compute(Vector3::up(), Vector3(0.0f, -16.0f, 17.0f),
                                                     Rad(5540.0f), TurfZone::Fairway);
    // Only the forward component changes sign. A frame that flipped with the direction of travel
    // would turn the backspin into topspin and make the two bounces differ in size.
    EXPECT_NEAR(back.velocity.z, -ahead.velocity.z, 1e-3f);
    EXPECT_NEAR(back.velocity.y, ahead.velocity.y, 1e-3f);
}

// With no tangential speed and no spin there is no direction of travel to build a frame from, so
// this covers the degenerate case. The expected rebound is 10 * 0.2253 * 1.2, about 2.70 m/s.
TEST_F(BallBounceTest, AVerticalDropComesStraightBackUp) {
    const BallBounce::Result r =
        bounce->Compute(Vector3::up(), Vector3(0.0f, -10.0f, 0.0f), 0.0f, TurfZone::Fairway);
    EXPECT_NEAR(r.velocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(r.velocity.z, 0.0f, 1e-4f);
    // Restitution of turf at 10 m/s: 0.2253, times the fairway's elasticity 1.2.
    EXPECT_NEAR(r.velocity.y, 10.0f * 0.2253f * 1.2f, 1e-3f);
}

TEST_F(BallBounceTest, FastSteepLandingsKeepLittleOfTheirNormalSpeed) {
    const BallBounce::Result r =
        bounce->Compute(Vector3::up(), Vector3(0.0f, -30.0f, 0.0f), 0.0f, TurfZone::Fairway);
    // At 30 m/s the restitution is down to 0.12, giving 30 * 0.12 * 1.2 = 4.32 m/s after the
    // fairway's elasticity.
    EXPECT_NEAR(r.velocity.y, 30.0f * 0.12f * 1.2f, 1e-3f);
}

TEST_F(BallBounceTest, SurfacesTable) {
    struct Case {
        TurfZone zone;
        float mu, elasticity, tangential;
    };
    // Naming Case in the first element is enough to deduce the list's type; the remaining rows can
    // be bare braces.
    for (const Case c : {Case{TurfZone::Green, 0.25f, 1.2f, 1.0f},
                         {TurfZone::Fairway, 0.4f, 1.2f, 1.0f},
                         {TurfZone::FirstCut, 0.5f, 1.0f, 1.0f},
                         {TurfZone::Rough, 0.7f, 1.0f, 1.0f},
                         {TurfZone::Bunker, 0.6f, 0.5f, 0.6f},
                         {TurfZone::Hazard, 0.8f, 0.5f, 0.6f},
                         {TurfZone::OutOfBounds, 0.0f, 0.0f, 0.0f}}) {
        EXPECT_EQ(bounce->GetFriction(c.zone), c.mu) << engine::EnumName(c.zone);
        EXPECT_EQ(bounce->GetElasticity(c.zone), c.elasticity) << engine::EnumName(c.zone);
        EXPECT_EQ(bounce->GetTanElasticity(c.zone), c.tangential) << engine::EnumName(c.zone);
    }
    // Out of bounds nothing comes back up.
    const BallBounce::Result out =
        bounce->Compute(Vector3::up(), Landing(20.0f, 40.0f), 300.0f, TurfZone::OutOfBounds);
    // An elasticity of 0 cancels the rebound along the normal. The 300 passed above is already in
    // rad/s and does not go through Rad.
    EXPECT_NEAR(out.velocity.y, 0.0f, 1e-4f);
}

TEST_F(BallBounceTest, SofterSurfacesKeepLess) {
    // Huge starting values let the first zone pass; from then on each zone is compared with the
    // one before it, so the order of the list matters.
    float lastForward = 1e9f;
    float lastUp = 1e9f;
    for (const TurfZone zone : {TurfZone::Fairway, TurfZone::Rough, TurfZone::Bunker}) {
        const BallBounce::Result r =
            bounce->Compute(Vector3::up(), Landing(25.0f, 40.0f), Rad(4000.0f), zone);
        const float speed = r.velocity.magnitude();
        EXPECT_LT(speed, std::hypot(lastForward, lastUp)) << engine::EnumName(zone);
        lastForward = r.velocity.z;
        lastUp = r.velocity.y;
    }
}

TEST_F(BallBounceTest, TheBunkersCraterGrowsWithTheImpactAngleUncapped) {
    // The sand keeps little normal speed, so the ball leaves close to the crater's tilt: the
    // flatter the landing, the deeper the crater, with no cap. Firm turf caps its crater and
    // sends a flat landing out flat.
    const auto exitAngle = [](const Vector3& v) {
        // The landings travel along +z, so this is the angle above the horizontal at which the
        // ball leaves.
        return std::atan2(v.y, v.z) * engine::Mathf::Rad2Deg;
    };
    float last = 0.0f;
    // Runs from steep to flat, because each exit angle has to exceed the previous one. Starting
    // from 0 also requires the 70 degree landing to leave upwards.
    for (const float landing : {70.0f, 45.0f, 20.0f, 5.0f}) {
        const float angle = exitAngle(
            bounce->Compute(Vector3::up(), Landing(25.0f, landing), 0.0f, TurfZone::Bunker)
                .velocity);
        EXPECT_GT(angle, last) << landing;
        last = angle;
    }
    // After the loop this holds the exit angle of the 5 degree landing, the same landing the
    // fairway check below repeats.
    EXPECT_GT(last, 35.0f);
    EXPECT_LT(
        exitAngle(
            bounce->Compute(Vector3::up(), Landing(25.0f, 5.0f), 0.0f, TurfZone::Fairway).velocity),
        10.0f);
}

TEST_F(BallBounceTest, RollingOutOfALandingWithoutSpinKeepsFiveSeventhsOfTheTangentialSpeed) {
    // No crater: the tangential speed is the landing's forward speed.
    bounce->craterCoef = 0.0f;
    const Vector3 landing = Landing(10.0f, 60.0f);
    const BallBounce::Result r = bounce->Compute(Vector3::up(), landing, 0.0f, TurfZone::Green);
    EXPECT_FALSE(r.slipped);
    // A solid sphere that goes from sliding to rolling keeps 1 / (1 + 2/5) = 5/7 of its speed.
    // Here landing.z is 5 m/s, so the surface speed, spin times radius, is about 3.57 m/s; the
    // minus sign turns forward roll positive.
    EXPECT_NEAR(-r.spinRate * 0.02135f, 5.0f / 7.0f * landing.z, 1e-3f);
}

// The normal component is already +0.5, away from the surface. Compute must hand back its inputs
// untouched, hence the exact comparisons.
TEST_F(BallBounceTest, AContactBegunWhileLeavingTheSurfaceChangesNothing) {
    const Vector3 leaving(0.0f, 0.5f, 3.0f);
    const BallBounce::Result r = bounce->Compute(Vector3::up(), leaving, 100.0f, TurfZone::Fairway);
    EXPECT_EQ(r.velocity, leaving);
    EXPECT_EQ(r.spinRate, 100.0f);
}

TEST_F(BallBounceTest, TheTuningBounceTakesItsDebugValuesOnce) {
    bounce->firstBounce = true;
    bounce->debugBallAngle = 44.0f;
    bounce->debugBallSpeed = 23.6f;
    bounce->debugBallSpin = Rad(5540.0f);
    const BallBounce::Result r =
        bounce->Compute(Vector3::up(), Vector3(0, -5, 1), 0.0f, TurfZone::Fairway);
    // The arguments describe a slow landing without spin, yet the result is the 3.75 of the 7-iron
    // row on the fairway, so the debug values were used. The debug angle of 44 is the complement
    // of that row's 46 degrees.
    EXPECT_NEAR(r.velocity.y, 3.75f, 0.02f);
    EXPECT_TRUE(log().Contains("Landing angle: "));
    EXPECT_FALSE(bounce->firstBounce);
}

TEST_F(BallBounceTest, TheTuningBounceLogsTheAngleTheBallComesDownAt) {
    // Down 5 m/s for every 5 m/s forward: 45 degrees above the ground, whatever the speed.
    bounce->firstBounce = true;
    (void)bounce->Compute(Vector3::up(), Vector3(0, -5, 5), 0.0f, TurfZone::Fairway);
    EXPECT_TRUE(log().Contains("Landing angle: 45.0")) << "the relative velocity's angle";
    EXPECT_FALSE(log().Contains("Landing angle: -45"));
}

}  // namespace
