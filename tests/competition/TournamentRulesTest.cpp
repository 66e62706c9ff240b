/*
 * Checks how a tournament spreads coins and handicap rewards over positions, splits them among
 * tied players and words the result message, and how filters, dates, club lists and difficulty
 * grades are read. The reward tests build their TournamentData through one helper, while the
 * record tests fill theirs from JSON or field by field. Inputs are plain values, the current time
 * included, so the tests need no world, server or order among themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "competition/FilterData.h"
#include "competition/TournamentData.h"
#include "competition/TournamentDates.h"
#include "competition/TournamentMenu.h"
#include "competition/TournamentRewards.h"
#include "competition/TournamentRewardsTable.h"
#include "engine/net/Record.h"

namespace {

using namespace Tarsel;

// The handicap range defaults to 0 to 0, which gives a handicap of 0 at each position, so cases
// about coins alone can leave it out.
TournamentData Scale(int rewardNum, int minReward, int maxReward, int minH = 0, int maxH = 0) {
    TournamentData data;
    data.rewardNum = rewardNum;
    data.minReward = minReward;
    data.maxReward = maxReward;
    data.minHandicapReward = minH;
    data.maxHandicapReward = maxH;
    return data;
}

TEST(TournamentRewardScale, CoinsAndHandicapRewardsFollowTheScale) {
    struct Case {
        const char* name;
        TournamentData data;
        std::vector<int> coins;
        std::vector<int> handicap;
    };
    // A minimum of 0 selects shares of the maximum: position 3 of 100 gets 100 / 3 = 33. Otherwise
    // the amounts fall in equal steps and fractions go up: from 4 to 2 over four positions the
    // line is 4, 3.33, 2.67, 2, paid as 4, 4, 3, 2. A single position takes the maximum, or the
    // minimum when the maximum is 0, and a scale of no positions still gives one entry.
    const std::vector<Case> cases = {
        {"decreasing shares", Scale(5, 0, 100), {100, 50, 33, 25, 20}, {0, 0, 0, 0, 0}},
        {"linear", Scale(4, 10, 100), {100, 70, 40, 10}, {0, 0, 0, 0}},
        {"linear rounded up", Scale(3, 1, 10, 1, 10), {10, 6, 1}, {10, 6, 1}},
        // In single precision the line lands a hair above 2 and position 1 got 3.
        {"never above the maximum", Scale(4, 1, 2), {2, 2, 2, 1}, {0, 0, 0, 0}},
        {"never above the maximum either", Scale(4, 2, 4), {4, 4, 3, 2}, {0, 0, 0, 0}},
        {"one position", Scale(1, 5, 80, 2, 0), {80}, {2}},
        {"no positions, the minimum when no maximum", Scale(0, 5, 0), {5}, {0}},
    };
    for (const Case& c : cases) {
        auto distribution = TournamentRewardsTable::GetDistribution(c.data);
        EXPECT_EQ(distribution["b"], c.coins) << c.name;
        EXPECT_EQ(distribution["h"], c.handicap) << c.name;
    }
}

TEST(TournamentRewardScale, TheLineRunsFromTheMaximumToTheMinimumForEveryScale) {
    // Starts at two positions because with one the first and last entry are the same and could not
    // be both max and min.
    for (int n = 2; n <= 20; ++n) {
        for (int min = 1; min <= 60; min += 7) {
            for (int max = min; max <= 300; max += 13) {
                const std::vector<int> line =
                    TournamentRewardsTable::GetLinearFunction(min, max, n, "BUCKS");
                ASSERT_EQ(line.size(), static_cast<std::size_t>(n));
                ASSERT_EQ(line.front(), max) << min << " " << max << " " << n;
                ASSERT_EQ(line.back(), min) << min << " " << max << " " << n;
                for (std::size_t i = 1; i < line.size(); ++i) {
                    // Neighbours may be equal, since amounts are whole: 1 to 2 over four positions
                    // gives 2, 2, 2, 1.
                    ASSERT_LE(line[i], line[i - 1]);
                }
            }
        }
    }
}

TEST(TournamentRewardScale, TiedPlayersShareThePositionsCoins) {
    const TournamentData data = Scale(5, 0, 100);
    struct Case {
        int position;
        bool hasRewards;
        int tied;
        int coins;
    };
    // The position's own coins are divided by the number tied: position 3 has 33, so two players
    // get 16 each, without the fraction. A tie count of 0, a position outside 1 to 5 or a false
    // hasRewards pays 0.
    const Case cases[] = {{3, true, 2, 16}, {1, true, 1, 100}, {1, true, 3, 33}, {3, true, 0, 0},
                          {6, true, 1, 0},  {0, true, 1, 0},   {2, false, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(TournamentRewards::CoinsFor(data, c.position, c.hasRewards, c.tied), c.coins)
            << c.position << " " << c.tied;
    }
}

TEST(TournamentRewardWindow, TheMessageTellsThePositionAndWhoSharesIt) {
    struct Case {
        int position;
        int tied;
        const char* text;
    };
    // The tie count includes the player, so the text names one less: 3 tied becomes "other 2
    // players". A count of 2 has its own wording, and 1 leaves out the sharing sentence.
    const Case cases[] = {
        {1, 3,
         "Congratulations! You are the winner!<br>You share the <color=#42AAFF>first</color> "
         "position with other 2 players."},
        {1, 2,
         "Congratulations! You are the winner!<br>You share the <color=#42AAFF>first</color> "
         "position with another player."},
        {1, 1, "Congratulations! You are the winner!"},
        {4, 5,
         "Well done! Your rank is <color=#42AAFF>4</color><br>You share position "
         "<color=#42AAFF>4</color> with other 4 players."},
        {4, 2,
         "Well done! Your rank is <color=#42AAFF>4</color><br>You share position "
         "<color=#42AAFF>4</color> with another player."},
        {7, 1, "Well done! Your rank is <color=#42AAFF>7</color>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TournamentRewards::PositionMessage(c.position, c.tied), c.text);
    }
}

TEST(TournamentRecords, AFilterKeyAddedTwiceKeepsItsPlaceAndTheLastValue) {
    FilterData fd;
    FilterData::AddFilter(fd, {"scoretype", "Classic,"});
    FilterData::AddFilter(fd, {"course", "forest"});
    FilterData::AddFilter(fd, {"scoretype", "Points,"});
    ASSERT_EQ(fd.filters.size(), 2u);
    EXPECT_EQ(fd.filters[0].key, "scoretype");
    EXPECT_EQ(fd.filters[0].value, "Points,");
    EXPECT_EQ(
        engine::ToJsonText(fd),
        R"({"filters":[{"key":"scoretype","value":"Points,"},{"key":"course","value":"forest"}]})");
}

TEST(TournamentRecords, ATournamentReadsByFieldNameWithDefaultsForMissingKeys) {
    TournamentData data;
    // FromJsonText returns an error on failure and nullopt on success, so a false result means the
    // read worked. Neither the null nor the unknown key is an error.
    ASSERT_FALSE(engine::FromJsonText(
        R"({"id": 12, "name": "Cup", "register": 1, "cut": null, "extra": "ignored"})", data));
    EXPECT_EQ(data.id, 12);
    EXPECT_EQ(data.name, "Cup");
    // register is a C++ keyword, hence the trailing underscore; the JSON key goes without it.
    EXPECT_EQ(data.register_, 1);
    EXPECT_FALSE(data.cut.has_value());
    EXPECT_EQ(data.rewardNum, 0);
    EXPECT_FALSE(data.hasRealPrizes);
    ASSERT_FALSE(engine::FromJsonText(R"({"cut": 3})", data));
    EXPECT_EQ(data.cut, 3);
    const std::string written = engine::ToJsonText(data);
    EXPECT_NE(written.find("\"register\":"), std::string::npos);
    EXPECT_NE(engine::FromJsonText(R"({"id": "twelve"})", data), std::nullopt);
}

TEST(TournamentRecords, DatesGiveTheTournamentsTimeWithBothEndsIncluded) {
    TournamentData data;
    data.startDate = "2026-03-04 10:00:00";
    data.endDate = "2026-03-10 18:30:00";
    const auto at = [](int day, int hour, int minute, int second) {
        return engine::DateTime(2026, 3, day, hour, minute, second);
    };
    EXPECT_EQ(TournamentDates::Status(data, at(4, 9, 59, 59)), TournamentTime::Pending);
    EXPECT_EQ(TournamentDates::Status(data, at(4, 10, 0, 0)), TournamentTime::Running);
    EXPECT_EQ(TournamentDates::Status(data, at(10, 18, 30, 0)), TournamentTime::Running);
    EXPECT_EQ(TournamentDates::Status(data, at(10, 18, 30, 1)), TournamentTime::Ended);
    // The same moment read in another time zone.
    EXPECT_EQ(TournamentDates::Status(data, engine::DateTime(2026, 3, 10, 20, 30, 0, 0, 120)),
              TournamentTime::Running);
    // 5 March lies after the valid start, so Ended comes from the unreadable end date alone.
    for (const char* bad : {"", "03/04/2026 10:00:00", "2026-02-30 10:00:00", "2026-03-04"}) {
        EXPECT_FALSE(TournamentDates::Parse(bad).has_value()) << bad;
        data.endDate = bad;
        EXPECT_EQ(TournamentDates::Status(data, at(5, 0, 0, 0)), TournamentTime::Ended) << bad;
    }
}

TEST(TournamentRecords, TheClubListKeepsTheKnownEventsInOrder) {
    // Clubs keep the order of the text, and unknown, empty or capitalised pieces are skipped.
    EXPECT_EQ(TournamentDates::Clubs("putt,wood,foo"),
              (std::vector<ClubType>{ClubType::Putt, ClubType::Wood}));
    EXPECT_EQ(
        TournamentDates::Clubs("wood,iron,pitch,putt"),
        (std::vector<ClubType>{ClubType::Wood, ClubType::Iron, ClubType::Pitch, ClubType::Putt}));
    EXPECT_TRUE(TournamentDates::Clubs("").empty());
    EXPECT_TRUE(TournamentDates::Clubs(",Wood,").empty());
}

TEST(TournamentRecords, TheDifficultyGradeAddsTheLimitShotsAndAttempts) {
    // All zeros grade as Easy while 10, 1, 1 grades as Hard, so a zero must not be read as the
    // tightest limit.
    EXPECT_EQ(TournamentMenu::CheckDifficultyLevel(10, 1, 1), DifficultyLevel::Hard);
    EXPECT_EQ(TournamentMenu::CheckDifficultyLevel(36, 3, 0), DifficultyLevel::Easy);
    EXPECT_EQ(TournamentMenu::CheckDifficultyLevel(20, 2, 0), DifficultyLevel::Medium);
    EXPECT_EQ(TournamentMenu::CheckDifficultyLevel(0, 0, 0), DifficultyLevel::Easy);
    EXPECT_EQ(TournamentMenu::CheckDifficultyLevel(11, 4, 1), DifficultyLevel::Hard);
}

}  // namespace
