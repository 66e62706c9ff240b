/*
 * Flies a ball through BallSpinV2's aerodynamics and compares carry, apex and landing angle with
 * stored numbers and tour averages, then checks drag, lift, spin decay, wind and a tilted axis one
 * at a time. The fixture supplies one ball and one weather object; the flight itself is integrated
 * here in 0.02 s steps from the origin, without stepping the world. Wind comes in through the
 * shared weather object, so a test sets windVelocity before it calls Fly.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "shot/BallRadiusAndMass.h"
#include "shot/BallSpinV2.h"
#include "shot/ClubTourAverages.h"
#include "shot/LaunchMath.h"
#include "shot/WeatherManager.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

// A ball still in the air when Fly gives up leaves carry and landAngle at 0, while apex already
// holds the highest point so far.
struct Flight {
    float carry = 0.0f;
    float apex = 0.0f;
    float landAngle = 0.0f;
};

// Flight only, as the engine steps it: drag and lift, spin decay, gravity, then the move.
Flight Fly(BallSpinV2& spin, float speed, float launch, float rpm, Vector3 axis = {-1, 0, 0}) {
    const float a = launch * engine::Mathf::Deg2Rad;
    Vector3 v(0.0f, speed * std::sin(a), speed * std::cos(a));
    Vector3 p;
    // GetFlightIteration works in radians per second: 2500 rpm becomes about 261.8.
    float w = rpm / LaunchMath::kRadPerSecToRpm;
    spin.spinAxis = axis;
    Flight f;
    // 3000 steps of 0.02 s end the loop after 60 s of flight if the ball never comes down.
    for (int i = 0; i < 3000; ++i) {
        const BallSpinV2::Iteration next = spin.GetFlightIteration(v, w, 0.02f);
        v = next.velocity + Vector3(0.0f, -9.81f, 0.0f) * 0.02f;
        w = next.spinRate;
        const Vector3 before = p;
        p += v * 0.02f;
        f.apex = std::max(f.apex, p.y);
        if (p.y < 0.0f) {
            // Share of the last step flown before the ball crossed zero height: from 0.3 m to -0.1
            // m gives 0.3 / 0.4 = 0.75. Without it the carry would jump by whole steps.
            const float t = before.y / (before.y - p.y);
            f.carry =
                Vector3(before.x + (p.x - before.x) * t, 0.0f, before.z + (p.z - before.z) * t)
                    .magnitude();
            f.landAngle =
                std::atan2(-v.y, std::sqrt(v.x * v.x + v.z * v.z)) * engine::Mathf::Rad2Deg;
            return f;
        }
    }
    return f;
}

class BallFlightTest : public testing_support::WorldTest {
protected:
    BallFlightTest() {
        engine::SceneObject& ball = Create("Ball");
        ball.AddComponent<BallSpecs>();
        spin = &ball.AddComponent<BallSpinV2>();
        weather = &Create("Weather").AddComponent<WeatherManager>();
    }
    BallSpinV2* spin = nullptr;
    WeatherManager* weather = nullptr;
};

// Flight only from the tour launches, at the default weather's air: the golden trajectories.
TEST_F(BallFlightTest, TourLaunchesFlyTheirReferenceCarries) {
    struct Case {
        float carry, apex, land;
    };
    // Rows pair with kClubTourAverages by index, so the two tables must keep the same length and
    // order.
    const std::array<Case, 8> reference{{{245.8f, 28.6f, 37.5f},
                                         {228.5f, 26.4f, 37.8f},
                                         {215.4f, 26.9f, 39.5f},
                                         {197.6f, 25.4f, 39.7f},
                                         {177.9f, 25.6f, 41.8f},
                                         {155.9f, 28.0f, 45.9f},
                                         {137.6f, 28.0f, 47.3f},
                                         {125.2f, 28.8f, 49.0f}}};
    for (std::size_t i = 0; i < kClubTourAverages.size(); ++i) {
        const ClubTourAverage& row = kClubTourAverages[i];
        const Flight f = Fly(*spin, row.ballMph * LaunchMath::kMphToMs, row.launchDeg, row.spinRpm);
        EXPECT_NEAR(f.carry, reference[i].carry, 0.5f) << row.name;
        EXPECT_NEAR(f.apex, reference[i].apex, 0.2f) << row.name;
        EXPECT_NEAR(f.landAngle, reference[i].land, 0.2f) << row.name;
        // The looser check in yards ties the flight to the tour table itself: a 200 yd carry may
        // be 10 yd off.
        EXPECT_NEAR(f.carry / kMetresPerYard, row.carryYd, row.carryYd * 0.05f) << row.name;
    }
}

TEST_F(BallFlightTest, ABallAtRestInStillAirKeepsItsVelocityWhileItsSpinDecays) {
    const BallSpinV2::Iteration still = spin->GetFlightIteration(Vector3::zero(), 300.0f, 0.02f);
    EXPECT_EQ(still.velocity, Vector3::zero());
    // Decay is 4 % per second, applied once: 300 becomes 299.76.
    EXPECT_FLOAT_EQ(still.spinRate, 300.0f * (1.0f - 0.04f * 0.02f));
}

TEST_F(BallFlightTest, DragActsAgainstTheAirAndBackspinLiftsAcrossIt) {
    spin->spinAxis = Vector3(-1, 0, 0);
    const BallSpinV2::Iteration next =
        spin->GetFlightIteration(Vector3(0, 0, 60), 2500.0f / LaunchMath::kRadPerSecToRpm, 0.02f);
    EXPECT_LT(next.velocity.z, 60.0f);
    EXPECT_GT(next.velocity.y, 0.0f);
    EXPECT_NEAR(next.velocity.x, 0.0f, 1e-6f);
    // Drag: q Cd / m dt with q = pi r^2 rho/2 v^2.
    const double q = 3.14159265 * 0.02135 * 0.02135 * (1.1137 / 2) * 3600;
    const double cd = spin->coefs().GetDragCoef(60.0, 2500.0 / 9.549296);
    // Lift acts across the flight, so the loss along z is drag alone. Here q is about 2.87, which
    // makes the loss about 1.25 m/s times the coefficient.
    EXPECT_NEAR(60.0f - next.velocity.z, q * cd / 0.0459 * 0.02, 1e-3);
}

TEST_F(BallFlightTest, AHeadWindShortensAndATailWindLengthensTheCarry) {
    const ClubTourAverage& driver = kClubTourAverages[0];
    const float speed = driver.ballMph * LaunchMath::kMphToMs;
    const float still = Fly(*spin, speed, driver.launchDeg, driver.spinRpm).carry;
    // The ball flies towards +z, so a negative z wind blows into its face.
    weather->windVelocity = Vector3(0, 0, -5);
    const float into = Fly(*spin, speed, driver.launchDeg, driver.spinRpm).carry;
    weather->windVelocity = Vector3(0, 0, 5);
    const float downwind = Fly(*spin, speed, driver.launchDeg, driver.spinRpm).carry;
    EXPECT_LT(into, still - 10.0f);
    EXPECT_GT(downwind, still + 5.0f);
}

TEST_F(BallFlightTest, ATiltedSpinAxisCurvesTheBallToItsSide) {
    const ClubTourAverage& iron = kClubTourAverages[5];
    const float speed = iron.ballMph * LaunchMath::kMphToMs;
    struct Run {
        float tilt;
        float sign;
    };
    // Seen from behind, an axis whose left end dips curves the ball left; the other way, right.
    for (const Run run : {Run{15.0f, -1.0f}, {-15.0f, 1.0f}}) {
        // A tilt of 15 degrees turns (-1, 0, 0) into about (-0.97, -0.26, 0), which leans the lift
        // towards negative x.
        const Vector3 axis =
            engine::Quaternion::AngleAxis(run.tilt, Vector3::forward()) * Vector3(-1, 0, 0);
        // Fly reports carry as a distance without direction, so the flight is stepped here to keep
        // the signed x.
        float side = 0.0f;
        const float a = iron.launchDeg * engine::Mathf::Deg2Rad;
        Vector3 v(0.0f, speed * std::sin(a), speed * std::cos(a));
        Vector3 p;
        float w = iron.spinRpm / LaunchMath::kRadPerSecToRpm;
        spin->spinAxis = axis;
        for (int i = 0; i < 3000 && p.y >= 0.0f; ++i) {
            const BallSpinV2::Iteration next = spin->GetFlightIteration(v, w, 0.02f);
            v = next.velocity + Vector3(0.0f, -9.81f, 0.0f) * 0.02f;
            w = next.spinRate;
            p += v * 0.02f;
            side = p.x;
        }
        // The sign folds both curves into one check: -8 m times -1 is 8 m to the expected side.
        EXPECT_GT(side * run.sign, 5.0f) << run.tilt;
    }
}

}  // namespace
