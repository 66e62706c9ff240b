/*
 * Checks that the practice settings hold their choices as indexes clamped into lists, turn them
 * into values and texts, and carry four of them to a peer as an integer array. The first tests
 * work on a bare PGConfig. The last one needs a test world, because PGConfigUI is a component, and
 * it is fed the selectors' texts instead of indexes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "course/PGConfig.h"
#include "course/PGConfigUI.h"
#include "tests/support/WorldTest.h"

namespace {

using Tarsel::PGConfig;

TEST(PGConfigTest, IndexesAreClampedIntoTheirLists) {
    PGConfig config;
    EXPECT_EQ(config.NumHoles(), 4);
    EXPECT_EQ(config.GreenSpeed(), 11.0f);
    EXPECT_EQ(config.Scoring(), "Medal");
    struct Case {
        int asked;
        int holes;
        float speed;
        const char* relief;
    };
    // One index goes to three lists. For relief, 2 is already the last entry, so 99 gives Hard
    // again, while the holes still move on from 12 to 18.
    for (const Case c :
         {Case{-5, 4, 10.0f, "Easy"}, Case{2, 12, 12.0f, "Hard"}, Case{99, 18, 13.0f, "Hard"}}) {
        config.SetNumHolesIndex(c.asked);
        config.SetGreenSpeedIndex(c.asked);
        config.SetOrographyIndex(c.asked);
        EXPECT_EQ(config.NumHoles(), c.holes) << c.asked;
        EXPECT_EQ(config.GreenSpeed(), c.speed) << c.asked;
        EXPECT_EQ(config.Orography(), c.relief) << c.asked;
    }
    config.SetScoringIndex(-1);
    EXPECT_EQ(config.Scoring(), "Match");
    config.SetDistanceIndex(7);
    EXPECT_EQ(config.DistanceIndex(), 3);
}

TEST(PGConfigTest, TextsOfTheChoices) {
    PGConfig config;
    config.SetNumHolesIndex(1);
    config.SetGreenSpeedIndex(3);
    config.SetDistanceIndex(2);
    EXPECT_EQ(config.NumHolesString(), "9");
    EXPECT_EQ(config.GreenSpeedString(), "13 ft");
    EXPECT_EQ(config.DistanceString(), "1.8m");
    config.SetDistanceIndex(0);
    EXPECT_EQ(config.DistanceString(), "0.0m");
}

TEST(PGConfigTest, TheArrayHoldsReliefSpeedHolesAndScoringButNotTheDistance) {
    PGConfig config;
    config.SetOrographyIndex(2);
    config.SetGreenSpeedIndex(0);
    config.SetNumHolesIndex(3);
    config.SetScoringIndex(0);
    config.SetDistanceIndex(2);
    const std::vector<std::int32_t> array = config.SerializeAsArray();
    EXPECT_EQ(array, (std::vector<std::int32_t>{2, 0, 3, 0}));

    PGConfig copy;
    ASSERT_TRUE(copy.DeserializeArray(array));
    EXPECT_EQ(copy.SerializeAsArray(), array);
    EXPECT_EQ(copy.DistanceIndex(), 0) << "not carried";

    // A peer's array is read only whole, and clamped.
    EXPECT_FALSE(copy.DeserializeArray({1, 1}));
    EXPECT_EQ(copy.SerializeAsArray(), array);
    // Read in the order relief, speed, holes, scoring: 9 falls to 2, -4 rises to 0, 100 falls to 3
    // and 5 falls to 1.
    ASSERT_TRUE(copy.DeserializeArray({9, -4, 100, 5}));
    EXPECT_EQ(copy.SerializeAsArray(), (std::vector<std::int32_t>{2, 0, 3, 1}));
}

class PGConfigUITest : public testing_support::WorldTest {};

TEST_F(PGConfigUITest, TheSelectorsTextIsReadAsTheChoice) {
    auto& ui = Create("PracticeMenu").AddComponent<Tarsel::PGConfigUI>();
    EXPECT_EQ(ui.numHoles, 4);
    EXPECT_EQ(ui.greenSpeed, 11);
    ui.OnHolesUpdated("12");
    ui.OnGreenSpeedUpdated("13");
    EXPECT_EQ(ui.numHoles, 12);
    EXPECT_EQ(ui.greenSpeed, 13);
    // The values stand at 12 and 13, away from the initial 4 and 11, so a fall back to zero or to
    // the defaults would show.
    ui.OnHolesUpdated("twelve");
    ui.OnGreenSpeedUpdated("");
    EXPECT_EQ(ui.numHoles, 12) << "a text that is no number changes nothing";
    EXPECT_EQ(ui.greenSpeed, 13);
}

}  // namespace
