/*
 * Drives one shot through GolfManager's entry points and checks what each leaves behind: the
 * ball's state, which help objects are active, and whose turn it is. The first fixture wires game
 * record, logic, score logic and turns together by hand, so a case can pick mode, seats and
 * connection without starting a game. Its tests then put the ball in a state, call one entry point
 * and read the flags. The last fixture starts a real course game instead, because the order of the
 * stop steps shows only when the whole round is running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "displays/PlayPanel.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "kits/CourseKit.h"
#include "online/OnlineManager.h"
#include "online/RoomPlayer.h"
#include "platform/DontShowAgainButton.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GameLogicFactory.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicBase.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

// The round's entry points of one shot: place, hit and stop, with the helps they switch.
class EntryPointsTest : public golftest::GameFixture {
protected:
    // A range game set up by hand (no scene), `players` seats of which the last `bots` are
    // computer opponents.
    void Prepare(GameMode mode, int players = 1, int bots = 0) {
        // The record is made first because the logic is initialized with it; score logic and turns
        // follow once mode and logic are set on the manager. Calling this again in one test
        // replaces the record and the logic, which the table tests use to begin each case afresh.
        game_ = MakeGame(ScoreType::Distance, mode);
        game_->numPlayers = players;
        game_->numBots = bots;
        gm().gameLogic = GameLogicFactory::CreateGameLogic(ScoreType::Distance);
        gm().gameLogic->Initialize(game_);
        gm().mainMenu = false;
        gm().gameMode = mode;
        gm().scoreType = ScoreType::Distance;
        gm().GetScoreLogic()->Initialize();
        turns().Initialize();
    }
    // Brings the connection up, fills the room with people only, then has the turns rebuilt from
    // it. GoOnline(2, 0, master) seats P0 (id 10, local) and P1 (id 11); after Prepare(mode, 3, 1)
    // the third seat, turn 2, is left to the computer opponent.
    void GoOnline(int humans, int localActor, bool master) {
        online().SetConnectionState(true, master);
        std::vector<RoomPlayer> room;
        for (int i = 0; i < humans; ++i) {
            room.push_back(RoomPlayer{10 + i, "P" + std::to_string(i), i == localActor});
        }
        online().SetRoom("Room_test", room);
        turns().UpdateTurnData(true);
    }
    bool Shown(const engine::Ref<DontShowAgainButton>& help) const {
        return help->gameObject().activeSelf();
    }
    // A surface with that lie tag under the ball.
    void LieOn(const std::string& tag) {
        // The box is 1 high and centred on y = -0.5, so its top lies at y = 0 and the ball at 0.1
        // starts just above it. The terrain box has the same size, so the layer, not the height,
        // has to tell surface from terrain. The closing step runs the world once before a test
        // asks for the lie.
        engine::SceneObject& ground = Create("Ground " + tag);
        ground.SetTag(tag);
        ground.transform().SetPosition(engine::Vector3(0.0f, -0.5f, 0.0f));
        ground.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(20, 1, 20));
        // As the course lays its lies: the tagged surface on its layer over the bare terrain.
        ground.SetLayer(golftest::CourseKit::kSurfaceLayer);
        engine::SceneObject& terrain = engine::SceneObject::Create("Terrain", ground.transform());
        terrain.SetTag("terrain");
        terrain.SetLayer(golftest::CourseKit::kTerrainLayer);
        terrain.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(20, 1, 20));
        ball().transform().SetPosition(engine::Vector3(0.0f, 0.1f, 0.0f));
        Step();
    }

    // Shared with the game logic, so a test can change the record after Prepare() and read back
    // what the manager wrote to it.
    std::shared_ptr<GameInfo> game_;
};

TEST_F(EntryPointsTest, AHitCountsOnceLocallyOrThroughTheNetworkByWhoControlsTheTurn) {
    // The expected result follows one rule: a hit counts when exactly one of "this client controls
    // the turn" and "the hit came from the network" holds. This client controls offline play, its
    // own turn online, and a computer opponent's turn when it is the master.
    struct Case {
        const char* name;
        bool online;
        int currentTurn;  // the local player holds turn 0 (online: actor index 0)
        bool master;
        bool remote;
        bool counts;
    };
    // The loop brings the connection up but does not take it down again, so the offline rows stand
    // before the online ones.
    const Case cases[] = {
        {"offline local hit", false, 0, false, false, true},
        {"offline hit from the network", false, 0, false, true, false},
        {"online own turn, local hit", true, 0, false, false, true},
        {"online own turn, hit from the network", true, 0, false, true, false},
        {"online other's turn, local club", true, 1, false, false, false},
        {"online other's turn, from the network", true, 1, false, true, true},
        {"master, computer opponent's local hit", true, 2, true, false, true},
        {"master, computer opponent from the network", true, 2, true, true, false},
        {"not master, computer opponent's local hit", true, 2, false, false, false},
        {"not master, computer opponent from the network", true, 2, false, true, true},
    };
    for (const Case& c : cases) {
        // Three seats with one computer opponent: turns 0 and 1 belong to people, turn 2 to the
        // opponent.
        Prepare(c.online ? GameMode::Online : GameMode::Competition, 3, 1);
        if (c.online) {
            GoOnline(2, 0, c.master);
        }
        turns().SetCurrentPlayerTurn(c.currentTurn);
        ball().OnPlaceBall();
        // Opened beforehand, so that finding it hidden afterwards proves the hit closed it, and
        // finding it open proves a refused hit left it alone.
        directionHelp().Open();
        gm().OnClubHit(c.remote);
        EXPECT_EQ(ball().IsHit(), c.counts) << c.name;
        EXPECT_EQ(Shown(gm().directionHelp), !c.counts) << c.name << ": helps hidden by a hit";
    }
}

TEST_F(EntryPointsTest, TheClubsOwnHitIsALocalOne) {
    Prepare(GameMode::Competition);
    ball().OnPlaceBall();
    // Called without the argument to pin its default. Offline a network hit is refused, so the
    // ball counting as hit shows that the default means local.
    gm().OnClubHit();
    EXPECT_TRUE(ball().IsHit());
}

TEST_F(EntryPointsTest, ACancelledMainActionSwallowsExactlyOneAction) {
    Prepare(GameMode::Practice);
    ball().SetStateStop(false);
    // The cancel is a one-shot flag: the next main action returns false and clears it, and the one
    // after that is accepted. RestoreMainAction() takes the flag back before any action has used
    // it up.
    gm().CancelMainAction();
    EXPECT_FALSE(gm().OnMainAction(false));
    EXPECT_FALSE(gm().mainActionCanceled);
    EXPECT_TRUE(gm().OnMainAction(false)) << "the next one goes through";

    gm().CancelMainAction();
    gm().RestoreMainAction();
    EXPECT_TRUE(gm().OnMainAction(false));
}

TEST_F(EntryPointsTest, TheNextTargetWaitsForTheEndOfAPauseUnlessAnotherPlayerAsks) {
    Prepare(GameMode::Competition);
    // The value 1 serves as a marker. Going to the next target resets firstTurn to -1, so 1 means
    // the call was held back and -1 that it went through. The marker is set again before the last
    // call, otherwise the remote call's -1 would still be there.
    game_->firstTurn = 1;
    gm().paused = true;
    gm().GoNextTarget();
    EXPECT_EQ(game_->firstTurn, 1);
    gm().GoNextTargetFromRemote();
    EXPECT_EQ(game_->firstTurn, -1);
    game_->firstTurn = 1;
    gm().paused = false;
    gm().GoNextTarget();
    EXPECT_EQ(game_->firstTurn, -1);
}

TEST_F(EntryPointsTest, PlacingTheBallShowsTheHelpOfItsLie) {
    struct Case {
        const char* lie;
        bool direction, topography;
    };
    // A green opens the topography help and rough1 the direction help; each case also checks that
    // the other one stays closed.
    for (const Case& c : {Case{"green", false, true}, Case{"rough1", true, false}}) {
        Prepare(GameMode::Competition);
        LieOn(c.lie);
        // Both placing helps start open, so the checks below show that placing the ball closes
        // them.
        setBallHelp().Open();
        dropBallHelp().Open();
        gm().OnPlaceBall();
        EXPECT_FALSE(Shown(gm().setBallHelp)) << c.lie;
        EXPECT_FALSE(Shown(gm().dropBallHelp)) << c.lie;
        EXPECT_EQ(Shown(gm().directionHelp), c.direction) << c.lie;
        EXPECT_EQ(Shown(gm().topographyHelp), c.topography) << c.lie;
        // Both cases lay their ground at the same spot. The old surface is destroyed, and a step
        // run, before the next one is made, or two lies would be under the ball at once.
        engine::Destroy(*engine::SceneObject::Find(std::string("Ground ") + c.lie));
        Step();
    }
}

TEST_F(EntryPointsTest, TheNextStrokeShowsTheWaitingBallNoHelp) {
    Prepare(GameMode::Competition);
    LieOn("rough1");
    // The same call is made twice on the same lie and only the ball's state differs, so the
    // missing help is due to the waiting state and not to the ground.
    ball().SetStateWait();
    gm().GoNextStroke();
    EXPECT_FALSE(Shown(gm().directionHelp));
    ball().SetStateStop(false);
    gm().GoNextStroke();
    EXPECT_TRUE(Shown(gm().directionHelp));
}

// A waiting ball opens no help, but the help that does not fit the lie still goes.
TEST_F(EntryPointsTest, TheNextStrokeOfAWaitingBallStillHidesTheHelpThatDoesNotFitTheLie) {
    struct Case {
        const char* lie;
        bool greenHelpShownBefore;
    };
    // Each case begins with the wrong help open: the direction help on a green, the topography
    // help on rough1.
    for (const Case& c : {Case{"green", false}, Case{"rough1", true}}) {
        Prepare(GameMode::Competition);
        LieOn(c.lie);
        ball().SetStateWait();
        if (c.greenHelpShownBefore) {
            topographyHelp().Open();
        } else {
            directionHelp().Open();
        }
        gm().GoNextStroke();
        // One of these was open and had to be closed; the other fits the lie and must not be
        // opened for a waiting ball.
        EXPECT_FALSE(Shown(gm().directionHelp)) << c.lie;
        EXPECT_FALSE(Shown(gm().topographyHelp)) << c.lie;
        engine::Destroy(*engine::SceneObject::Find(std::string("Ground ") + c.lie));
        Step();
    }
}

TEST_F(EntryPointsTest, AHelpThePlayerSwitchedOffStaysHidden) {
    Prepare(GameMode::Competition);
    // The key is set before DontShowAgain() is called on the help. On rough1 the direction help
    // would otherwise open, as the lie test above shows.
    gm().directionHelp->_playerPrefKey = "HelpDirection";
    gm().directionHelp->DontShowAgain();
    LieOn("rough1");
    gm().OnPlaceBall();
    EXPECT_FALSE(Shown(gm().directionHelp));
}

// The stop of a stroke in course play, where every stop passes the turn.
class StopSequenceTest : public golftest::GameFixture {};

TEST_F(StopSequenceTest, TheStoppedBallRunsItsStepsInOrder) {
    auto game = MakeGame(ScoreType::Classic, GameMode::Competition);
    game->numPlayers = 2;
    ASSERT_TRUE(StartGame(game));
    Create("Club").AddComponent<Club>();
    // Declared ahead of the two subscriptions whose handlers write into it, so it outlives them.
    std::vector<std::string> steps;
    // What the play panel shows at each step: its turn line, and whether the score is up.
    auto panel = [&] {
        return "\"" + playPanel().TurnLine() + "\"" +
               (playPanel().scorePanel->activeSelf() ? ", score shown" : ", score hidden");
    };
    engine::Subscription turnPassed =
        gameEvents().onNextTurn.Subscribe([&] { steps.push_back("next turn, panel " + panel()); });
    engine::Subscription stopped =
        gameEvents().onStopBall.Subscribe([&] { steps.push_back("stop event, panel " + panel()); });

    ballSetter().SetTheBall(false);
    gm().OnClubHit();
    // Opened after the hit, so that only the stop sequence is left to close it.
    setBallHelp().Open();
    // The ball rests on fairway 40 m short of the hole.
    const engine::Vector3 rest = gm().hole->transform().position() - engine::Vector3(0, 0, 40);
    // The patch of ground goes under the resting point first, then the ball is put on it and told
    // to stop, so that the stop finds a lie.
    golftest::CourseKit kit;
    golftest::CourseKit::SetMasks(ball());
    kit.Ground("rough1", rest, 2.0f);
    ball().transform().SetPosition(rest + engine::Vector3(0.0f, 0.0213f, 0.0f));
    ball().SetStateStop(false);
    // Waits for both events within a bound of 100; a missing event fails here instead of hanging
    // the test.
    ASSERT_TRUE(RunUntil([&] { return steps.size() >= 2; }, 100));

    // The next-turn step runs inside the logic's stop step; the next turn refreshes the score
    // and the result is shown on top before the stop event comes last.
    EXPECT_EQ(steps, (std::vector<std::string>{"next turn, panel \"\", score hidden",
                                               "stop event, panel \"\", score shown"}));
    // The help opened after the hit is closed again, and with two players the turn has gone from 0
    // to 1.
    EXPECT_FALSE(setBallHelp().gameObject().activeSelf());
    EXPECT_EQ(turns().GetCurrentTurn(), 1);
}

}  // namespace
