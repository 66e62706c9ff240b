/*
 * Checks the shot formulas of LaunchMath against tables of worked values: ball speed from club
 * speed, the spin coefficient, the speed help, the loss for striking the ground first, and two
 * helpers that tilt or turn a direction. The functions are static and keep no state between calls,
 * so each row stands alone and can be added or reordered freely. A failing row streams its input,
 * which tells it apart from its neighbours.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "shot/LaunchMath.h"

namespace {

using engine::Vector3;
using Tarsel::LaunchMath;

// The ratio approaches the head-on limit of momentum and restitution, 1.78 * 0.2 / 0.2459 = 1.448,
// as the spin loft goes to zero. The 2 degree row sits just under it at 1.447, and each steeper
// row loses more.
TEST(LaunchMathTest, SmashFactorFallsWithSpinLoft) {
    struct Case {
        float spinLoft, smash;
    };
    // A 200 g head, restitution 0.78, the standard ball.
    for (const Case c : {Case{2, 1.447f},
                         {10, 1.437f},
                         {20, 1.405f},
                         {30, 1.352f},
                         {40, 1.278f},
                         {50, 1.186f},
                         {60, 1.076f}}) {
        EXPECT_NEAR(LaunchMath::BallSpeed(40.0f, c.spinLoft, 0.0459f, 0.2f, 0.78f) / 40.0f, c.smash,
                    0.001f)
            << c.spinLoft;
    }
}

// The rows at 70 and 85 degrees share 38.79, which pins the cap, and the rows at 0 and -5 pin the
// floor at zero.
TEST(LaunchMathTest, SpinCoefficientByLoftCapsAtSeventyAndIsNoneWithoutLoft) {
    struct Case {
        float spinLoft, coefficient;
    };
    for (const Case c : {Case{10, 3.81f},
                         {20, 10.51f},
                         {30, 17.74f},
                         {40, 24.09f},
                         {50, 29.15f},
                         {60, 33.52f},
                         {70, 38.79f},
                         {85, 38.79f},
                         {0, 0.0f},
                         {-5, 0.0f}}) {
        EXPECT_NEAR(LaunchMath::SpinCoefficient(c.spinLoft), c.coefficient, 0.01f) << c.spinLoft;
    }
}

// Up to 100 percent the speed is simply scaled. At 160 percent a speed under 13.4 is left alone,
// and from there to 26.8 it is stretched linearly up to full power: 20 gives 13.4 + (6.6 / 13.4) *
// 38.6 = 32.41. Beyond 26.8 it climbs gently to 54.6, reached at 53.6, and stays there.
TEST(LaunchMathTest, SpeedHelpTable) {
    struct Case {
        float percent, speed, helped;
    };
    // Real speeds 13.4 to 26.8 m/s, 52 m/s taken as full power.
    for (const Case c : {Case{50, 10, 5},
                         {50, 20, 10},
                         {50, 40, 20},
                         {100, 10, 10},
                         {100, 30, 30},
                         {100, 60, 60},
                         {160, 10, 10},
                         {160, 20, 32.41f},
                         {160, 26.8f, 52.0f},
                         {160, 30, 52.31f},
                         {160, 40, 53.28f},
                         {160, 53.6f, 54.6f},
                         {160, 60, 54.6f}}) {
        EXPECT_NEAR(LaunchMath::SpeedHelp(c.speed, c.percent, 13.4f, 26.8f, 52.0f), c.helped, 0.01f)
            << c.percent << "% at " << c.speed;
    }
}

TEST(LaunchMathTest, GroundFirstPenaltyTable) {
    struct Case {
        // Between the two limits the loss grows linearly and the remaining factor is squared:
        // attack 5 between 0 and 10 with 0.8 gives (1 - 0.4)^2 = 0.36. Past the bad limit the
        // factor is 1 - maxPenalty, not squared, so 10.5 gives 0.2.
        float attack, maxGood, maxBad, maxPenalty;
        // On a tee, limits 2 and 12 act as 9 and 22, so 15.5 lies halfway and gives 0.85^2 =
        // 0.7225.
        bool tee;
        float factor;
    };
    for (const Case c : {
             // Bunker: limits 0 and 10, up to 80 % lost.
             Case{0, 0, 10, 0.8f, false, 1.0f},
             {5, 0, 10, 0.8f, false, 0.36f},
             {9.999f, 0, 10, 0.8f, false, 0.04f},
             {10.5f, 0, 10, 0.8f, false, 0.2f},
             // Elsewhere: limits 2 and 12, up to 30 % lost.
             {2, 2, 12, 0.3f, false, 1.0f},
             {7, 2, 12, 0.3f, false, 0.7225f},
             {11.999f, 2, 12, 0.3f, false, 0.49f},
             {13, 2, 12, 0.3f, false, 0.7f},
             // A teed ball may be struck rising 7 degrees more; the worst is 10 degrees further.
             {9, 2, 12, 0.3f, true, 1.0f},
             {15.5f, 2, 12, 0.3f, true, 0.7225f},
         }) {
        EXPECT_NEAR(
            LaunchMath::GroundFirstPenalty(c.attack, c.maxGood, c.maxBad, c.maxPenalty, c.tee),
            c.factor, 0.001f)
            << c.attack;
    }
}

TEST(LaunchMathTest, DirectionForAngleRaisesLowersAndFlattens) {
    // The height of the input is dropped before the angle is applied: (0, 5, 3) becomes +z, then
    // rises 30 degrees to y = 0.5 and z = 0.866.
    const Vector3 raised = LaunchMath::GetDirectionForAngle(Vector3(0, 5, 3), 30.0f);
    EXPECT_NEAR(raised.y, 0.5f, 1e-5f);
    EXPECT_NEAR(raised.z, std::sqrt(3.0f) / 2.0f, 1e-5f);
    const Vector3 lowered = LaunchMath::GetDirectionForAngle(Vector3(1, 0, 0), -90.0f);
    EXPECT_NEAR(lowered.y, -1.0f, 1e-5f);
    EXPECT_EQ(LaunchMath::GetDirectionForAngle(Vector3(0, 2, 4), 0.0f), Vector3(0, 0, 1));
}

TEST(LaunchMathTest, APositiveTurnAboutUpGoesFromForwardToRight) {
    const Vector3 turned = LaunchMath::TurnAboutUp(Vector3::forward(), 90.0f);
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-5f);
}

}  // namespace
