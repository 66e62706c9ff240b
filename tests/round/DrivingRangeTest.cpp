#include <gtest/gtest.h>

#include <string>

#include "competition/RankingData.h"
#include "core/UnitSystem.h"
#include "displays/PlayPanel.h"
#include "displays/ScoreShotBase.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "kits/CourseKit.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicDR.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/ServeZone.h"
#include "tests/support/ClubAim.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Vector3;
using namespace Tarsel;

// Range sessions through the round's entry points; the test puts each ball where its flight
// would have ended.
class DrivingRangeTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        stops_ = gameEvents().onStopBall.Subscribe([this] { ++stops_count_; });
    }
    ScoreLogicDR& score() { return *gm().GetScoreLogic<ScoreLogicDR>(); }

    // The player in turn hits a ball that rests at `rest` on ground of that lie. The local
    // player sets and hits it through the round's entry points; a computer opponent sets and
    // swings its own.
    void Hit(const Vector3& rest, const std::string& lie = "rough1") {
        if (turns().IsLocalPlayerTurn()) {
            if (!ball().IsWait()) {
                gm().OnMainAction(false);
            }
            golftest::SetTheBallAtServeZone(*this);
            gm().OnClubHit();
        } else {
            ASSERT_TRUE(RunUntil([&] { return ball().IsHit(); }, 600))
                << "the computer opponent swings";
        }
        golftest::CourseKit::SetMasks(ball());
        kit_.Ground(lie, rest, 2.0f);
        golftest::LayBallAt(ball(), rest + Vector3(0.0f, 0.0213f, 0.0f));
        ball().SetStateStop(false);
        const int before = stops_count_;
        ASSERT_TRUE(RunUntil([&] { return stops_count_ > before; }, 100));
    }
    // `metres` straight ahead of where the ball was hit.
    Vector3 Ahead(float metres) const { return Vector3(0.0f, 0.0f, metres) + hitFrom_; }

    golftest::CourseKit kit_;
    Vector3 hitFrom_;
    engine::Subscription stops_;
    int stops_count_ = 0;
};

TEST_F(DrivingRangeTest, AnOpenRangeKeepsTheLongestBallInWholeMetres) {
    auto game = MakeGame(ScoreType::Distance, GameMode::Competition);
    game->maxShots = 4;
    ASSERT_TRUE(StartGame(game));
    ASSERT_FALSE(gm().hole) << "an open range";
    hitFrom_ = ball().transform().position();
    hitFrom_.y = 0.0f;

    struct Shot {
        float metres;
        const char* lie;
        int points, best;
    };
    const Shot shots[] = {
        {230.5f, "rough1", 230, 230},  // halves to the even neighbour
        {231.5f, "rough1", 232, 232},
        {260.0f, "rough3", 0, 232},    // out of bounds: nothing, and no better
        {232.0f, "rough1", 232, 232},  // an equal later ball replaces the best
    };
    int n = 0;
    for (const Shot& s : shots) {
        SCOPED_TRACE(n++);
        ASSERT_EQ(gm().gameLogic->ShotsLeft(), 4 - (n - 1));
        Hit(Ahead(s.metres), s.lie);
        EXPECT_EQ(score().currentShot.points, s.points);
        EXPECT_EQ(score().GetPlayerScore(0)->bestShot.points, s.best);
    }
    EXPECT_NEAR(score().GetTotal(0), UnitSystem::FromSystemDistanceUnits(232.0f), 0.01f)
        << "the best ball is the later equal one, its distance in the display unit";
    EXPECT_EQ(score().GetCurrentGameRankingData(0).points[0], 232);
    EXPECT_EQ(score().GetCurrentGameRankingData(0).total, 232);
    EXPECT_TRUE(score().IsFinished());
}

TEST_F(DrivingRangeTest, ATargetRangeKeepsTheBallNearestItsHoleInMillimetres) {
    auto game = MakeGame(ScoreType::Distance, GameMode::Competition);
    game->scene = "DubaiClassic17";
    game->numPlayers = 2;
    game->numBots = 1;
    game->maxShots = 2;
    ASSERT_TRUE(StartGame(game));
    ASSERT_TRUE(gm().hole) << "a target range";
    // The tee the computer opponent sets its balls on.
    kit_.Ground("tee", serveZone().transform().position(), 4.0f);
    const Vector3 hole = gm().hole->transform().position();
    EXPECT_EQ(score().GetPlayerScore(0)->bestShot.points, ScoreLogicDR::kNoShotYet);

    struct Shot {
        int player;
        float short_;
        int points, best;
    };
    // Each player hits all his balls before the next one plays.
    const Shot shots[] = {
        {0, 6.0f, 6000, 6000},
        {0, 2.5f, 2500, 2500},
        {1, 12.0f, 12000, 12000},  // the first ball is always best
        {1, 20.0f, 20000, 12000},
    };
    int n = 0;
    for (const Shot& s : shots) {
        SCOPED_TRACE(n++);
        ASSERT_EQ(turns().GetCurrentTurn(), s.player);
        // The distance to the hole is taken from the cup's rim.
        Hit(hole - Vector3(0.0f, 0.0f, s.short_ + 0.055f));
        EXPECT_EQ(score().currentShot.points, s.points);
        EXPECT_EQ(score().GetPlayerScore(s.player)->bestShot.points, s.best);
    }
    EXPECT_TRUE(score().IsFinished());
    EXPECT_NEAR(score().GetTotal(0), UnitSystem::FromSystemDistanceUnits(2.5f), 0.01f);
    EXPECT_NEAR(score().GetCurrentTotal(1), UnitSystem::FromSystemDistanceUnits(12.0f), 0.01f);
}

// The result of a ball shows the button that the trigger presses outside practice; on the range
// it must set the player's next ball (it did nothing: no ball after the first could be set).
TEST_F(DrivingRangeTest, TheResultsButtonSetsThePlayersNextBall) {
    auto game = MakeGame(ScoreType::Distance, GameMode::Competition);
    game->maxShots = 2;
    ASSERT_TRUE(StartGame(game));
    Hit(Ahead(120.0f));
    ASSERT_EQ(score().GetShotNum(), 1);
    engine::Button* next = ScoreShotBase::ActiveActionButtonIn(playPanel().gameObject());
    ASSERT_NE(next, nullptr) << "the result shows its button";
    next->onClick.Invoke();
    ASSERT_TRUE(ball().IsWait()) << "the button takes the ball up to be set again";
    golftest::SetTheBallAtServeZone(*this);
    EXPECT_TRUE(ball().IsPlaced());
    EXPECT_EQ(score().GetShotNum(), 1) << "setting the ball is no stroke";
    Hit(Ahead(90.0f));
    EXPECT_TRUE(score().IsFinished());
}

}  // namespace
