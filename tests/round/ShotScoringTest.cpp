/*
 * Checks how a range game counts shots, judges where the ball lies and reports its results. The
 * first fixture installs a game logic and fills the score by hand, without playing. The second
 * plays one ball through the real calls of the manager and the ball, then reads the requests that
 * reached the test server. Those requests go out some time after the shot, so they are waited for
 * and not read at once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "account/ClubSelector.h"
#include "round/GameInfo.h"
#include "round/GameLogicFactory.h"
#include "round/GolfManager.h"
#include "round/IGameLogic.h"
#include "round/ScoreLogicDR.h"
#include "round/ShotInfo.h"
#include "shot/BallData.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

class ShotScoringTest : public golftest::GameFixture {
protected:
    // Installs a range game without starting it. The score logic is fetched only after the game
    // logic is initialised, and the manager's mode and type are set before the score is. The
    // returned reference belongs to the installed logic, so treat it as stale once another game
    // logic replaces that one.
    ScoreLogicDR& Range(int players, int maxShots, GameMode mode = GameMode::Competition) {
        auto game = MakeGame(ScoreType::Distance, mode);
        game->numPlayers = players;
        game->maxShots = maxShots;
        gm().gameLogic = GameLogicFactory::CreateGameLogic(ScoreType::Distance);
        gm().gameLogic->Initialize(game);
        gm().mainMenu = false;
        gm().gameMode = mode;
        gm().scoreType = ScoreType::Distance;
        auto* score = gm().GetScoreLogic<ScoreLogicDR>();
        score->Initialize();
        return *score;
    }
};

TEST_F(ShotScoringTest, TheEventEndsWhenEveryPlayerInTheGameHasHisShots) {
    ScoreLogicDR& score = Range(2, 5);
    // With a limit of 5, player 0 is done at 5 shots and player 1 is not at 4. Removing player 1
    // leaves only finished players, so the event ends without his last shot.
    score.SetShotNum(0, 5);
    score.SetShotNum(1, 4);
    EXPECT_TRUE(score.IsFinishedTarget(0));
    EXPECT_FALSE(score.IsFinishedTarget(1));
    EXPECT_FALSE(score.IsFinished());
    gm().RemoveFromGame(1);
    EXPECT_TRUE(score.IsFinished());
    EXPECT_TRUE(score.IsFinishedTarget());
}

TEST_F(ShotScoringTest, TheBaseEvaluationReadsTheBallsLie) {
    struct Case {
        const char* name;
        // The lambdas in the table capture nothing, so they convert to plain function pointers.
        void (*lie)(BallData&);
        bool outOfBounds, outOfGreen, bunker, hole;
    };
    // Water, out of course and out of scene all count as out of bounds. A ball is out of the green
    // unless atGreen is set, so the cup case sets both flags.
    const Case cases[] = {
        {"fairway", [](BallData&) {}, false, true, false, false},
        {"water", [](BallData& b) { b.atPond = true; }, true, true, false, false},
        {"out of the course", [](BallData& b) { b.outOfCourse = true; }, true, true, false, false},
        {"out of the scene", [](BallData& b) { b.outOfScene = true; }, true, true, false, false},
        {"bunker", [](BallData& b) { b.atBunker = true; }, false, true, true, false},
        {"green", [](BallData& b) { b.atGreen = true; }, false, false, false, false},
        {"cup, by the recorded lie", [](BallData& b) { b.atGreen = b.atHole = true; }, false, false,
         false, true},
    };
    ScoreLogicDR& score = Range(1, 5);
    EXPECT_EQ(score.currentShot, ShotInfo{}) << "nothing before the first shot";
    for (const Case& c : cases) {
        // Each case starts from fresh data. Otherwise a flag such as atPond would carry over into
        // the cases after it.
        ball().data = BallData{};
        c.lie(ball().data);
        // The qualified call bypasses any override in ScoreLogicDR, so the base evaluation is
        // tested alone and gives no points.
        const ShotInfo shot = score.ScoreLogicBase::EvaluateShot();
        EXPECT_EQ(shot.outOfBounds, c.outOfBounds) << c.name;
        EXPECT_EQ(shot.outOfGreen, c.outOfGreen) << c.name;
        EXPECT_EQ(shot.bunker, c.bunker) << c.name;
        EXPECT_EQ(shot.hole, c.hole) << c.name;
        EXPECT_EQ(shot.points, 0) << c.name;
    }
    ball().data = BallData{};
}

TEST_F(ShotScoringTest, PracticeNeverFinishes) {
    ScoreLogicDR& score = Range(1, 2, GameMode::Practice);
    // Nine shots are well past the limit of 2, so only the practice mode can keep the game open.
    score.SetShotNum(0, 9);
    EXPECT_FALSE(score.IsFinishedTarget(0));
    EXPECT_FALSE(score.IsFinished());
}

TEST_F(ShotScoringTest, ShotCountsHaveNoHoles) {
    ScoreLogicDR& score = Range(2, 5);
    score.SetShotNum(1, 3);
    // The hole number 7 is ignored and the player's total of 3 comes back. The current hole stays
    // -1 even after it is set, and a player outside the two records has 0 shots.
    EXPECT_EQ(score.GetShotNumHole(7, 1), 3);
    EXPECT_EQ(score.GetCurrentHole(), -1);
    score.SetCurrentHole(4);
    EXPECT_EQ(score.GetCurrentHole(), -1);
    EXPECT_EQ(score.GetShotNum(6), 0);
}

class RankingUploadTest : public ShotScoringTest {
protected:
    // A one-ball range game played to its end.
    void PlayOneBall(GameMode mode) {
        auto game = MakeGame(ScoreType::Distance, mode);
        game->maxShots = 1;
        // The tournament id is set in every mode. The test that expects no ranking therefore shows
        // that the mode decides, not a missing id.
        game->tournamentId = 8;
        ASSERT_TRUE(StartGame(game));
        // This order stands for one shot: the ball is placed, the hit is counted, and the ball is
        // stopped without rolling. The 60 steps let the game act on the stop and, with one shot
        // allowed, finish.
        ballSetter().SetTheBall(false);
        gm().OnClubHit();
        ball().SetStateStop(false);
        Step(60);
        ASSERT_TRUE(gm().IsFinished());
    }
    // The same address may receive other usage events, so the action field has to be compared too.
    bool ShotRegistered() {
        for (const auto& request : server().RequestsTo("/services/eventRegister.php")) {
            if (request.Field("action") == "shot") {
                return true;
            }
        }
        return false;
    }
};

TEST_F(RankingUploadTest, ATournamentGameSendsItsRanking) {
    PlayOneBall(GameMode::Tournament);
    ASSERT_TRUE(RunUntil(
        [&] { return !server().RequestsTo("/services/competitionsUpdatePlayer.php").empty(); },
        500));
    const auto request = server().RequestsTo("/services/competitionsUpdatePlayer.php")[0];
    EXPECT_EQ(request.Field("userid"), "OC_1001");
    EXPECT_EQ(request.Field("tournamentid"), "8");
    EXPECT_EQ(request.Field("handicap"), "48");
    // The field is optional, so its presence is asserted before it is dereferenced to search the
    // JSON text.
    ASSERT_TRUE(request.Field("data").has_value());
    EXPECT_NE(request.Field("data")->find("\"points\":[0,0,0,0]"), std::string::npos);
}

TEST_F(RankingUploadTest, AShotReportsTheClubInHandAndItsLevel) {
    auto& selector = Create("ClubHand").AddComponent<ClubSelector>();
    selector.clubType = ClubType::Iron;
    // Level 2 is reported by its name, "Xtra". The selector has to be in place before the ball is
    // played, because the shot event describes the club held at that moment.
    selector.clubLevel = 2;
    gm().clubSelector = &selector;
    PlayOneBall(GameMode::Competition);
    ASSERT_TRUE(RunUntil([&] { return ShotRegistered(); }, 500));
    // The wait above guarantees at least one shot event, so this loop cannot pass by finding
    // nothing to check.
    for (const auto& request : server().RequestsTo("/services/eventRegister.php")) {
        if (request.Field("action") == "shot") {
            EXPECT_EQ(request.Field("club"), "Iron");
            EXPECT_EQ(request.Field("level"), "Xtra");
        }
    }
}

TEST_F(RankingUploadTest, OtherGamesSendNone) {
    PlayOneBall(GameMode::Competition);
    // A ranking would be posted in the same frame as the shot's usage event.
    ASSERT_TRUE(RunUntil([&] { return ShotRegistered(); }, 500));
    EXPECT_TRUE(server().RequestsTo("/services/competitionsUpdatePlayer.php").empty());
}

TEST_F(ShotScoringTest, ARecordFromAnotherPlayerIsCheckedBeforeItIsUsed) {
    ScoreLogicDR& score = Range(2, 5);
    score.SetShotNum(1, 2);
    // Player 1's record with 2 shots is read into player 0. The negative count that follows is
    // refused, leaving that 2 in place, and the log names both the player and the bad value.
    score.DeserializeScore(0, score.SerializeScore(1));
    EXPECT_EQ(score.GetShotNum(0), 2);
    score.DeserializeScore(0, R"({"shotNum":-40})");
    EXPECT_EQ(score.GetShotNum(0), 2) << "refused whole";
    EXPECT_TRUE(log().Contains("Score of player 0 refused: shot count -40 is negative"));
}

}  // namespace
