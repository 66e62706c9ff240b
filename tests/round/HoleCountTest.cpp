/*
 * Checks what happens when a game record names a hole count that does not fit. A course game is
 * started with the count fitted to its hole records, and the score logic must then agree with the
 * record. The green games are refused by GoPlay before any game logic exists if the count is zero
 * or negative.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#include "account/PlayerData.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "round/ScoreLogicPG.h"
#include "tests/round/SavedGameFixture.h"

namespace {

using namespace Tarsel;

// A game record from outside names its hole count: the round plays the holes its records hold.
class HoleCountTest : public golftest::SavedGameFixture {
protected:
    // Valid only once a Classic game has started, since the pointer is dereferenced unchecked.
    ScoreLogicGC& score() { return *gm().GetScoreLogic<ScoreLogicGC>(); }
};

TEST_F(HoleCountTest, ACourseGameCountOutsideItsRecordsIsFittedToThemAtTheStart) {
    struct Case {
        int numHoles, played;
        bool warned;
    };
    // The course has three hole records. Counts of -3, 0 and 5 become 3 with a warning, while 2 is
    // a legal shorter round and is kept without one.
    const Case cases[] = {{-3, 3, true}, {0, 3, true}, {5, 3, true}, {3, 3, false}, {2, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numHoles);
        // A warning left from the case before would otherwise satisfy the check of this one.
        log().Clear();
        auto game = MakeGame(ScoreType::Classic, GameMode::Competition);
        game->numHoles = c.numHoles;
        ASSERT_TRUE(StartGame(game));
        EXPECT_EQ(game->numHoles, c.played);
        EXPECT_EQ(score().numHoles, c.played);
        EXPECT_EQ(score().GetPlayerScore(0)->strokesPerHole.size(),
                  static_cast<std::size_t>(c.played));
        EXPECT_EQ(log().Contains("hole records; playing 3"), c.warned);
    }
}

TEST_F(HoleCountTest, AValuableRoundOfMinusThreeHolesCountsItsStrokesAndKeepsTheHandicap) {
    player().Handicap = 18.0f;
    auto game = MakeGame(ScoreType::Classic, GameMode::Competition);
    game->numHoles = -3;
    game->valuable = true;
    ASSERT_TRUE(StartGame(game));
    Stroke(true, 2.0f);
    // This second stroke ends the first hole, which leaves two of the three to play.
    Stroke(true, 0.0f, true);
    EXPECT_EQ(score().GetHoleGross(0, 0), 2);
    EXPECT_FALSE(score().IsFinished()) << "two holes are still to play";
    EXPECT_EQ(player().Handicap, 18.0f);
}

TEST_F(HoleCountTest, AGreenGameWithNoHoleToPlayIsRefused) {
    for (ScoreType type : {ScoreType::PuttingGreen, ScoreType::Minigolf}) {
        for (int holes : {0, -2}) {
            SCOPED_TRACE(holes);
            log().Clear();
            auto game = MakeGame(type, GameMode::Competition);
            game->numHoles = holes;
            // GoPlay is called directly, because here the game must not start.
            gm().GoPlay(game);
            EXPECT_EQ(gm().gameLogic, nullptr);
            EXPECT_TRUE(gm().IsMainMenu());
            EXPECT_TRUE(log().Contains("has no hole to play"));
        }
    }
    // The counterpart: a positive count on a green is played as given.
    auto game = MakeGame(ScoreType::PuttingGreen, GameMode::Competition);
    game->numHoles = 2;
    ASSERT_TRUE(StartGame(game));
    EXPECT_EQ(gm().GetScoreLogic<ScoreLogicPG>()->numHoles, 2);
}

}  // namespace
