#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tools/ShotRange.h"
#include "tools/ShotToolOptions.h"

namespace {

using namespace Tarsel;
using namespace Tarsel::Tools;

// The shot tool flies a shot with the model asked for and says which one flew.
TEST(ShotToolArcade, TheArcadeOptionFliesTheShotWithTheArcadeModel) {
    const ShotToolParse arcade =
        ParseShotToolOptions({"--arcade", "--shot", "Driver", "--club-speed", "100"});
    ASSERT_EQ(arcade.error, "");
    ASSERT_TRUE(arcade.options.arcade);
    const ShotResult flown = ShotRange::Play(arcade.options);
    ASSERT_TRUE(flown.struck);
    EXPECT_TRUE(flown.rested);
    EXPECT_EQ(std::string(flown.model), "arcade");
    EXPECT_GT(flown.carry, 30.0f);
    EXPECT_GT(flown.ballMph, 0.0f);

    const ShotToolParse aerodynamic =
        ParseShotToolOptions({"--shot", "Driver", "--club-speed", "100"});
    ASSERT_FALSE(aerodynamic.options.arcade);
    const ShotResult flownAero = ShotRange::Play(aerodynamic.options);
    EXPECT_EQ(std::string(flownAero.model), "aerodynamic");
    // The same swing flies its own way in each model.
    EXPECT_GT(std::abs(flownAero.carry - flown.carry), 1.0f);
}

}  // namespace
