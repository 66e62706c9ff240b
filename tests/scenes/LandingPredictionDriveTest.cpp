#include <gtest/gtest.h>

#include "shot/ClubId.h"
#include "tools/ShotRange.h"

namespace {

using namespace Tarsel;

// The aerodynamic drive of the shot tool's range comes down where the prediction said it would.
TEST(LandingPredictionOfADrive, MeetsTheFlightsFirstLanding) {
    Tools::ShotToolOptions options;
    options.club = ClubId::Drive;
    options.clubSpeedMph = 113.0f;
    options.attackDeg = -1.3f;
    const Tools::ShotResult shot = Tools::ShotRange::Play(options);
    ASSERT_TRUE(shot.struck);
    // Within a step of the flight and the ball's radius.
    EXPECT_NEAR(shot.predictedCarry, shot.carry, 2.5f);
    options.arcade = true;
    options.clubSpeedMph = 100.0f;
    const Tools::ShotResult arcade = Tools::ShotRange::Play(options);
    ASSERT_TRUE(arcade.struck);
    EXPECT_NEAR(arcade.predictedCarry, arcade.carry, 2.5f);
}

}  // namespace
