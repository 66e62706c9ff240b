/*
 * Checks stroke scoring on greens: hole winners, totals by hole set, match play, honour order,
 * points per hole and the exchange of score records. The tests install a game logic and write
 * strokes and finished-hole counts straight into the player records, then ask questions of the
 * score. Whether a hole counts depends on both values and on who has been removed from the game,
 * so the tests vary them separately. A closing test covers the factories that create the score and
 * game logic.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "course/HoleSet.h"
#include "engine/core/EnumNames.h"
#include "round/GameInfo.h"
#include "round/GameLogicFactory.h"
#include "round/GolfManager.h"
#include "round/IGameLogic.h"
#include "round/ScoreLogicFactory.h"
#include "round/ScoreLogicGC.h"
#include "round/ScoreLogicPG.h"
#include "round/TurnManager.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

// The hole questions of stroke scoring over records filled by hand.
class StrokeScoringTest : public golftest::GameFixture {
protected:
    // Installs a putting-green game without starting it. The number of holes and the manager's
    // mode are set before the score is initialised. Every call replaces the manager's game logic,
    // so use only the reference from the latest call.
    ScoreLogicPG& Green(int players, int holes = 3) {
        auto game = MakeGame(ScoreType::PuttingGreen, GameMode::Competition);
        game->numPlayers = players;
        game->numHoles = holes;
        gm().gameLogic = GameLogicFactory::CreateGameLogic(ScoreType::PuttingGreen);
        gm().gameLogic->Initialize(game);
        gm().mainMenu = false;
        gm().gameMode = GameMode::Competition;
        gm().scoreType = ScoreType::PuttingGreen;
        auto* score = gm().GetScoreLogic<ScoreLogicPG>();
        score->numHoles = holes;
        score->Initialize();
        return *score;
    }
    // Entry p of the list belongs to player p, and players beyond its end keep their empty record.
    // With holed set, holesDone becomes hole + 1, which marks this hole and all before it as
    // finished.
    static void Strokes(ScoreLogicPG& score, int hole, const std::vector<int>& perPlayer,
                        bool holed = true) {
        for (int p = 0; p < static_cast<int>(perPlayer.size()); ++p) {
            score.SetShotNumHole(hole, p, perPlayer[static_cast<std::size_t>(p)]);
            if (holed) {
                score.GetPlayerScore(p)->holesDone = hole + 1;
            }
        }
    }
};

TEST_F(StrokeScoringTest, HoleWinnerIsTheSingleLowestScore) {
    struct Case {
        std::vector<int> strokes;
        int winner;
    };
    // A single lowest score wins: 3, 3, 2 goes to player 2, and 2, 3, 3 to player 0. In 2, 3, 2
    // the lowest score is shared, so nobody wins and the result is -1.
    for (const Case& c : {Case{{3, 3, 2}, 2}, Case{{2, 3, 2}, -1}, Case{{2, 3, 3}, 0}}) {
        ScoreLogicPG& score = Green(3);
        Strokes(score, 0, c.strokes);
        EXPECT_EQ(score.GetHoleWinner(0), c.winner)
            << c.strokes[0] << " " << c.strokes[1] << " " << c.strokes[2];
    }
}

TEST_F(StrokeScoringTest, ARemovedPlayersEmptyHoleNeverWinsIt) {
    ScoreLogicPG& score = Green(3);
    // Player 2's empty record holds 0 strokes, which is lower than 4. Without a check for finished
    // holes it would win.
    Strokes(score, 0, {5, 4});  // players 0 and 1 holed out; player 2 left before playing
    gm().RemoveFromGame(2);
    EXPECT_EQ(score.GetHoleWinner(0), 1);
    EXPECT_EQ(score.GetHolesWon(2), 0);
}

TEST_F(StrokeScoringTest, ARemovedPlayerKeepsTheHolesHeFinished) {
    ScoreLogicPG& score = Green(3);
    // Player 2 finishes the hole with 2 strokes before leaving, so his win stands. Removal only
    // keeps out holes he never completed.
    Strokes(score, 0, {5, 4, 2});
    gm().RemoveFromGame(2);
    EXPECT_EQ(score.GetHoleWinner(0), 2);
}

TEST_F(StrokeScoringTest, TotalsCountTheHolesOfTheHoleSet) {
    ScoreLogicPG& score = Green(1);
    std::vector<int> eighteen(18);
    for (int i = 0; i < 18; ++i) {
        // Powers of two make every sum unique, so a total shows exactly which holes went into it.
        // The first nine add up to 511 and the last nine to 262143 - 511 = 261632.
        eighteen[static_cast<std::size_t>(i)] = 1 << i;  // each entry its own bit
    }
    const std::vector<int> nine(eighteen.begin(), eighteen.begin() + 9);
    const int front = (1 << 9) - 1;
    const int back = ((1 << 18) - 1) - front;
    struct Case {
        HoleSet set;
        const std::vector<int>* field;
        bool realOrder;
        int total;
    };
    // With eighteen entries in real order, Back adds entries 9 to 17. Without real order the
    // played holes come first, so the same set adds entries 0 to 8. A list of nine is added whole,
    // whatever the set.
    for (const Case& c :
         {Case{HoleSet::Back, &eighteen, true, back}, Case{HoleSet::Back, &eighteen, false, front},
          Case{HoleSet::Back, &nine, true, front}, Case{HoleSet::Front, &eighteen, true, front},
          Case{HoleSet::All, &eighteen, true, front + back},
          Case{HoleSet::Even, &nine, false, front}}) {
        score.holeSet = c.set;
        EXPECT_EQ(score.GetTotal(*c.field, c.realOrder), c.total)
            << engine::EnumName(c.set) << " of " << c.field->size() << " real " << c.realOrder;
    }
    score.holeSet = HoleSet::All;
    EXPECT_EQ(score.GetTotal({}, true), 0);
}

TEST_F(StrokeScoringTest, MatchPlayShowsOnlyTheLeadersHolesUp) {
    ScoreLogicPG& score = Green(2, 8);
    // Player 0 wins 3 holes, player 1 wins 5.
    for (int hole = 0; hole < 8; ++hole) {
        // Holes 0 to 2 go to player 0 and holes 3 to 7 to player 1. The leader is 5 - 3 = 2 holes
        // up, while the other player shows 0 and not -2.
        Strokes(score, hole, hole < 3 ? std::vector<int>{2, 3} : std::vector<int>{3, 2});
    }
    score.currentHole = 7;
    EXPECT_EQ(score.GetHolesWon(0), 3);
    EXPECT_EQ(score.GetHolesWon(1), 5);
    EXPECT_EQ(score.GetTotalMatch(0), 0) << "behind shows 0";
    EXPECT_EQ(score.GetTotalMatch(1), 2);

    // Seven finished holes cover indexes 0 to 6, so the win on hole 7 no longer counts and the
    // total drops from 5 to 4.
    score.GetPlayerScore(1)->holesDone = 7;  // the last hole is not over for everybody yet
    EXPECT_EQ(score.GetHolesWon(1), 4) << "an unfinished hole is nobody's yet";
}

TEST_F(StrokeScoringTest, HonourOrderByGrossThenTurn) {
    ScoreLogicPG& score = Green(4);
    // Players 1 and 2 tie on 4 strokes and keep their turn order. Player 0 follows with 5 and
    // player 3 with 6.
    Strokes(score, 0, {5, 4, 4, 6});
    EXPECT_EQ(score.GetPlayersByRankForHole(0), (std::vector<int>{1, 2, 0, 3}));
}

TEST_F(StrokeScoringTest, StablefordPointsPerNet) {
    ScoreLogicPG& score = Green(1, 5);
    // The points are 2 minus the net score, but never below 0: a net of -2 gives 4, and a net of 5
    // gives 0 and not -3. The negative value is stored only to reach the upper end of the scale.
    const std::vector<std::pair<int, int>> netPoints{{-2, 4}, {0, 2}, {1, 1}, {2, 0}, {5, 0}};
    // On the green the net is the gross.
    for (int hole = 0; hole < 5; ++hole) {
        const auto [net, points] = netPoints[static_cast<std::size_t>(hole)];
        score.SetShotNumHole(hole, 0, net);
        EXPECT_EQ(score.GetHolePoints(hole, 0), points) << "net " << net;
    }
}

TEST_F(StrokeScoringTest, AHitAfterHoleOutCountsNothing) {
    ScoreLogicPG& score = Green(1);
    score.SetShotNumHole(0, 0, 4);
    // One finished hole means hole 0 is over for this player, so the hit must leave the count at
    // 4.
    score.GetPlayerScore(0)->holesDone = 1;
    score.OnClubHit();
    EXPECT_EQ(score.GetShotNum(0), 4);
}

TEST_F(StrokeScoringTest, IndexesOutsideTheRecordsAreHarmless) {
    ScoreLogicPG& score = Green(2, 3);
    // Writes to hole 7 of 3 or player 5 of 2 are dropped, and reads outside the records give 0.
    // GetPlayerScore returns null for an unknown player, so callers with an unchecked index have
    // to test the result.
    score.SetShotNumHole(7, 0, 3);
    score.SetShotNumHole(0, 5, 3);
    EXPECT_EQ(score.GetHoleGross(7, 0), 0);
    EXPECT_EQ(score.GetHoleGross(0, -1), 0);
    EXPECT_EQ(score.GetPlayerScore(2), nullptr);
    // With the current hole beyond the records, a hit has nowhere to be counted and must not
    // disturb anything else.
    score.currentHole = 9;
    score.OnClubHit();
    EXPECT_EQ(score.GetShotNum(), 0);
}

TEST_F(StrokeScoringTest, ARemovedPlayerDoesNotHoldTheHoleUp) {
    ScoreLogicPG& score = Green(2, 1);
    // Only player 0 has finished, so the hole waits for player 1. Once he is removed the hole is
    // over, and as it is the only one, so is the game.
    Strokes(score, 0, {3});
    EXPECT_FALSE(score.IsFinishedHole());
    gm().RemoveFromGame(1);
    EXPECT_TRUE(score.IsFinishedHole());
    EXPECT_TRUE(score.IsFinished());
}

TEST_F(StrokeScoringTest, PracticeNeverFinishes) {
    ScoreLogicPG& score = Green(1, 1);
    Strokes(score, 0, {3});
    // The mode is changed after the set-up because Green() always installs a competition. The only
    // hole is already played, so the mode alone keeps the game open.
    gm().gameMode = GameMode::Practice;
    EXPECT_FALSE(score.IsFinishedHole());
    EXPECT_FALSE(score.IsFinished());
}

TEST_F(StrokeScoringTest, ScoreTextsCarryOnePlayersRecord) {
    ScoreLogicPG& score = Green(2);
    Strokes(score, 0, {3, 5});
    // The text is a copy, so it stays valid when the next line installs a new game logic. Player
    // 1's 5 strokes then go into player 0's record.
    const std::string text = score.SerializeScore(1);
    ScoreLogicPG& other = Green(2);
    other.DeserializeScore(0, text);
    EXPECT_EQ(other.GetHoleGross(0, 0), 5);
    // The strokes are given as a word where a list belongs. The record is rejected and the 5 read
    // before remains.
    other.DeserializeScore(0, "{\"strokesPerHole\":\"five\"}");
    EXPECT_EQ(other.GetHoleGross(0, 0), 5) << "a bad record changes nothing";
    EXPECT_TRUE(log().Contains("not read"));
    other.DeserializeScore(4, text);
    EXPECT_TRUE(log().Contains("unknown player 4"));
}

TEST(ScoreLogicFactoryTest, EveryModeHasItsScoreLogic) {
    auto pg = ScoreLogicFactory::CreateScoreLogic(ScoreType::PuttingGreen);
    auto mg = ScoreLogicFactory::CreateScoreLogic(ScoreType::Minigolf);
    EXPECT_NE(pg.get(), mg.get());
    // Minigolf shares the putting-green score class, but each call to the factory creates its own
    // object.
    EXPECT_NE(dynamic_cast<ScoreLogicPG*>(mg.get()), nullptr);
    EXPECT_NE(
        dynamic_cast<ScoreLogicGC*>(ScoreLogicFactory::CreateScoreLogic(ScoreType::Classic).get()),
        nullptr);
    EXPECT_EQ(pg->currentShot, ShotInfo{});
    EXPECT_EQ(pg->ScoreLogicBase::SerializeScore(0), "");
    // A type with no logic behind it makes the factory throw, so callers do not receive a null
    // pointer.
    EXPECT_THROW(ScoreLogicFactory::CreateScoreLogic(ScoreType::Medal), std::out_of_range);
    EXPECT_THROW(GameLogicFactory::CreateGameLogic(ScoreType::None), std::out_of_range);
}

}  // namespace
