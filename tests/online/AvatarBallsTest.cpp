#include <gtest/gtest.h>

#include "online/AvatarBalls.h"
#include "online/BallDummy.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/BallStateBase.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

class AvatarBallsTest : public golftest::GameFixture {};

TEST_F(AvatarBallsTest, EachSeatGetsItsOwnBallBack) {
    auto game = MakeGame(ScoreType::Distance, GameMode::Practice);
    game->numPlayers = 2;
    ASSERT_TRUE(StartGame(game));
    EXPECT_EQ(avatarBalls().currentIndex, 0);

    ballSetter().SetTheBall(false);
    ball().transform().SetPosition(engine::Vector3(1.0f, 0.0f, 40.0f));
    ball().data.state = BallStateBaseState::Stop;

    turns().SetCurrentPlayerTurn(1);
    turns().InvokeTurn();
    EXPECT_EQ(avatarBalls().currentIndex, 1);
    EXPECT_TRUE(ball().IsWait()) << "seat 1 has not set a ball yet";
    BallDummy* seat0 = avatarBalls().GetDummy(0);
    ASSERT_NE(seat0, nullptr);
    EXPECT_TRUE(seat0->gameObject().activeSelf()) << "seat 0's ball lies on the range";
    EXPECT_EQ(seat0->GetBall()->transform().position(), engine::Vector3(1.0f, 0.0f, 40.0f));

    turns().SetCurrentPlayerTurn(0);
    turns().InvokeTurn();
    EXPECT_TRUE(ball().IsStopped());
    EXPECT_TRUE(ball().gameObject().activeSelf());
    EXPECT_EQ(ball().transform().position(), engine::Vector3(1.0f, 0.0f, 40.0f));
    EXPECT_FALSE(seat0->gameObject().activeSelf());
}

TEST_F(AvatarBallsTest, ActivatingTheSeatThatHoldsTheBallChangesNothing) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Distance, GameMode::Practice)));
    ballSetter().SetTheBall(false);
    avatarBalls().Activate(0);
    EXPECT_TRUE(ball().IsPlaced());
}

TEST_F(AvatarBallsTest, SeatsOutsideTheDummiesHaveNoBall) {
    avatarBalls().DisableAll();
    EXPECT_EQ(avatarBalls().GetBall(4), nullptr);
    EXPECT_EQ(avatarBalls().GetDummy(-1), nullptr);
    SavedBall saved;
    saved.dummyActive = true;
    avatarBalls().SetBallsData({std::nullopt, saved, std::nullopt, std::nullopt, saved});
    EXPECT_TRUE(avatarBalls().GetDummy(1)->gameObject().activeSelf());
    EXPECT_FALSE(avatarBalls().GetDummy(0)->gameObject().activeSelf());
}

}  // namespace
