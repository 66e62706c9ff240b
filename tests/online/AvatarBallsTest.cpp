/*
 * Checks how one game ball is shared between seats, each seat having a dummy that stands in for
 * its ball while another seat plays. The first group runs a real game and follows the ball as
 * turns change, through AvatarBalls and its saved ball data. The second group tests a single dummy
 * without a game: after three seconds on the green, its ball gives way to a coin. Both depend on
 * order, since a seat's state is stored on leaving and restored on returning.
 */
#include <gtest/gtest.h>

#include "online/AvatarBalls.h"
#include "online/BallDummy.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/BallStateBase.h"
#include "tests/support/ClubAim.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

class AvatarBallsTest : public golftest::GameFixture {};

TEST_F(AvatarBallsTest, EachSeatGetsItsOwnBallBack) {
    auto game = MakeGame(ScoreType::Distance, GameMode::Practice);
    // The number of players is set before the start, so that seat 1 exists when the turn passes to
    // it.
    game->numPlayers = 2;
    ASSERT_TRUE(StartGame(game));
    EXPECT_EQ(avatarBalls().currentIndex, 0);

    golftest::AimClubAtServeZone(*this);
    ballSetter().SetTheBall(false);
    // Position and state are written by hand in place of a played shot: the ball lies 40 units out
    // and counts as stopped.
    ball().transform().SetPosition(engine::Vector3(1.0f, 0.0f, 40.0f));
    ball().data.state = BallStateBaseState::Stop;

    // The seat is chosen first and InvokeTurn then starts its turn; the exchange of balls is
    // checked after both.
    turns().SetCurrentPlayerTurn(1);
    turns().InvokeTurn();
    EXPECT_EQ(avatarBalls().currentIndex, 1);
    EXPECT_TRUE(ball().IsWait()) << "seat 1 has not set a ball yet";
    BallDummy* seat0 = avatarBalls().GetDummy(0);
    ASSERT_NE(seat0, nullptr);
    EXPECT_TRUE(seat0->gameObject().activeSelf()) << "seat 0's ball lies on the range";
    // The dummy took over the exact spot at which seat 0 left the game ball.
    EXPECT_EQ(seat0->GetBall()->transform().position(), engine::Vector3(1.0f, 0.0f, 40.0f));

    turns().SetCurrentPlayerTurn(0);
    turns().InvokeTurn();
    // Seat 0 gets back the stopped state as well as the position, and its dummy is hidden again so
    // that the ball is not seen twice.
    EXPECT_TRUE(ball().IsStopped());
    EXPECT_TRUE(ball().gameObject().activeSelf());
    EXPECT_EQ(ball().transform().position(), engine::Vector3(1.0f, 0.0f, 40.0f));
    EXPECT_FALSE(seat0->gameObject().activeSelf());
}

TEST_F(AvatarBallsTest, ActivatingTheSeatThatHoldsTheBallChangesNothing) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Distance, GameMode::Practice)));
    golftest::AimClubAtServeZone(*this);
    ballSetter().SetTheBall(false);
    // Seat 0 already holds the ball. A save and restore here could disturb the placed state, which
    // must survive.
    avatarBalls().Activate(0);
    EXPECT_TRUE(ball().IsPlaced());
}

TEST_F(AvatarBallsTest, TheLocalBallIsFoundOnTheGameBallThenOnTheDummy) {
    const engine::Vector3 onBall(1.0f, 0.0f, 10.0f), onDummy(-2.0f, 0.0f, 20.0f);
    ball().transform().SetPosition(onBall);
    BallDummy* mine = avatarBalls().GetLocalPlayerDummyBall();
    ASSERT_NE(mine, nullptr);
    mine->GetBall()->transform().SetPosition(onDummy);
    struct Case {
        bool ballShown;
        bool dummyShown;
        bool found;
        engine::Vector3 expected;
    };
    // The game ball wins when both are shown; the dummy counts only when the ball is hidden. With
    // both hidden the call returns false.
    for (const Case c : {Case{true, true, true, onBall}, Case{false, true, true, onDummy},
                         Case{false, false, false, engine::Vector3::zero()}}) {
        ball().gameObject().SetActive(c.ballShown);
        mine->gameObject().SetActive(c.dummyShown);
        // The start value matches no expected result, so the last case proves that a failed search
        // writes zero instead of leaving the argument alone.
        engine::Vector3 position(9.0f, 9.0f, 9.0f);
        EXPECT_EQ(avatarBalls().GetLocalPlayerBallPosition(position), c.found) << c.ballShown;
        EXPECT_EQ(position, c.expected) << c.ballShown << c.dummyShown;
    }
}

TEST_F(AvatarBallsTest, SeatsOutsideTheDummiesHaveNoBall) {
    avatarBalls().DisableAll();
    EXPECT_EQ(avatarBalls().GetBall(4), nullptr);
    EXPECT_EQ(avatarBalls().GetDummy(-1), nullptr);
    SavedBall saved;
    saved.dummyActive = true;
    // Five entries are given, of which seats 1 and 4 are marked active. Seat 4 has no dummy, so
    // its entry is passed over, while the empty entry for seat 0 leaves that dummy hidden.
    avatarBalls().SetBallsData({std::nullopt, saved, std::nullopt, std::nullopt, saved});
    EXPECT_TRUE(avatarBalls().GetDummy(1)->gameObject().activeSelf());
    EXPECT_FALSE(avatarBalls().GetDummy(0)->gameObject().activeSelf());
}

}  // namespace

#include "engine/physics/BoxCollider.h"
#include "tests/support/WorldTest.h"

namespace {

// A seat's dummy resting somewhere on a ground of the coin's layer.
class BallDummyTest : public testing_support::WorldTest {
protected:
    BallDummyTest() {
        engine::SceneObject& ground = Create("Green");
        ground.SetLayer(16);
        ground.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(20.0f, 1.0f, 20.0f));
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, where the coin is
        // expected.
        ground.transform().SetPosition(engine::Vector3(0.0f, -0.5f, 0.0f));
        engine::SceneObject& dummyObject = Create("Dummy");
        dummy = &dummyObject.AddComponent<Tarsel::BallDummy>();
        engine::SceneObject& ballObject = Create("DummyBall");
        ballObject.transform().SetParent(&dummyObject.transform());
        ball = &ballObject.AddComponent<Tarsel::BallStateBase>();
        ball->transform().SetPosition(engine::Vector3(1.0f, 0.02f, 2.0f));
        dummy->ball = ball;
        coin = &Create("Coin");
        dummy->coin = coin;
        // Starting hidden lets the first case begin with a real activation, which starts the wait.
        dummyObject.SetActive(false);
    }
    Tarsel::BallDummy* dummy = nullptr;
    Tarsel::BallStateBase* ball = nullptr;
    engine::SceneObject* coin = nullptr;
};

TEST_F(BallDummyTest, OnTheGreenACoinLiesFlatWhereTheBallWasThreeSecondsLater) {
    struct Case {
        const char* what;
        bool atGreen;
        bool atHole;
        bool leaveEarly;
        bool coinShown;
    };
    for (const Case c : {Case{"on the green", true, false, false, true},
                         Case{"in the cup", true, true, false, false},
                         Case{"off the green", false, false, false, false},
                         Case{"hidden before", true, false, true, false}}) {
        // The flags are set before the dummy is shown, so each wait starts from the state its case
        // describes.
        ball->data.atGreen = c.atGreen;
        ball->data.atHole = c.atHole;
        dummy->gameObject().SetActive(true);
        EXPECT_TRUE(ball->gameObject().activeSelf()) << c.what;
        EXPECT_FALSE(coin->activeSelf()) << c.what;
        // 149 frames of 0.02 s are 2.98 s, just short of the three seconds; the two frames further
        // down bring it to 3.02 s.
        Step(149);
        EXPECT_FALSE(coin->activeSelf()) << c.what;
        if (c.leaveEarly) {
            // Hiding the dummy must drop the running wait. It is shown and hidden once more, off
            // the green by then, so the coin may not appear when the first wait would have run
            // out.
            dummy->gameObject().SetActive(false);
            dummy->gameObject().SetActive(true);
            ball->data.atGreen = false;
            dummy->gameObject().SetActive(false);
        }
        Step(2);
        EXPECT_EQ(coin->activeSelf(), c.coinShown) << c.what;
        if (c.coinShown) {
            EXPECT_FALSE(ball->gameObject().activeSelf()) << c.what;
            // The ball rested at y = 0.02 and the coin is expected at 0: it keeps x and z but is
            // dropped onto the ground.
            EXPECT_LT(
                (coin->transform().position() - engine::Vector3(1.0f, 0.0f, 2.0f)).magnitude(),
                1e-3f);
            EXPECT_LT((coin->transform().up() - engine::Vector3::up()).magnitude(), 1e-4f);
        }
        dummy->gameObject().SetActive(false);
        // The coin is not a child of the dummy, so hiding the dummy does not hide it for the next
        // case.
        coin->SetActive(false);
    }
}

}  // namespace
