/*
 * Checks the manager's queries and small commands, for the most part without loading a scene. The
 * answers come from two sources: the manager's own score type, game mode and menu flag, and the
 * logic object with its game record. The fixture sets each source separately, so a test can put
 * them in any combination, and a test whose query reads both has to set both. The remaining tests
 * cover distances, pause events, scene transitions and the cancelled main action.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/SceneObject.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GameLogicDR.h"
#include "round/GameLogicFactory.h"
#include "round/GameLogicGC.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/ControllerSelector.h"
#include "shot/ServeZone.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

class GolfManagerTest : public golftest::GameFixture {
protected:
    // Writes the manager's fields directly in place of GoPlay, so no logic is created and one left
    // from an earlier call stays loaded.
    void SetMode(ScoreType type, GameMode mode, bool inMenu) {
        gm().scoreType = type;
        gm().gameMode = mode;
        gm().mainMenu = inMenu;
    }
    // Creates and initialises a logic as a game start would, but loads no scene and leaves the
    // manager's scoreType, gameMode and mainMenu as they were. A distance of 0 stands for a free
    // game.
    void LoadLogic(ScoreType type, float distance = 0.0f) {
        auto game = MakeGame(type, GameMode::Competition);
        game->distance = distance;
        gm().gameLogic = GameLogicFactory::CreateGameLogic(type);
        gm().gameLogic->Initialize(game);
    }
};

TEST_F(GolfManagerTest, ModeQuestionsPerScoreType) {
    struct Case {
        ScoreType type;
        bool strokes, classicClubs, selectClub;
    };
    // The table holds for Competition outside the menu. Distance has classic clubs but no free
    // choice of them here; practice changes that answer, as a later test shows.
    const std::vector<Case> cases{
        {ScoreType::Classic, true, true, true},    {ScoreType::Points, false, false, false},
        {ScoreType::Distance, false, true, false}, {ScoreType::PuttingGreen, true, false, false},
        {ScoreType::Minigolf, true, false, false}, {ScoreType::Learning, false, false, false},
    };
    for (const Case& c : cases) {
        SetMode(c.type, GameMode::Competition, false);
        const std::string name = engine::EnumName(c.type);
        EXPECT_EQ(gm().IsClassic(), c.type == ScoreType::Classic) << name;
        EXPECT_EQ(gm().IsZELK(), c.type == ScoreType::Points) << name;
        EXPECT_EQ(gm().IsDrivingRange(), c.type == ScoreType::Distance) << name;
        EXPECT_EQ(gm().IsPuttingGreen(), c.type == ScoreType::PuttingGreen) << name;
        EXPECT_EQ(gm().IsMiniGolf(), c.type == ScoreType::Minigolf) << name;
        EXPECT_EQ(gm().IsLearning(), c.type == ScoreType::Learning) << name;
        EXPECT_EQ(gm().UsesScoreByStrokes(), c.strokes) << name;
        EXPECT_EQ(gm().HasClassicClubs(), c.classicClubs) << name;
        EXPECT_EQ(gm().PlayerCanSelectClub(), c.selectClub) << name;
    }
}

TEST_F(GolfManagerTest, GameModeQuestionsAreFalseInTheMenu) {
    const std::vector<GameMode> modes{GameMode::Practice, GameMode::Competition,
                                      GameMode::Tournament, GameMode::Individual, GameMode::Online};
    // Five modes, each outside and inside the menu, make ten combinations. Every mode query needs
    // both its own mode and a cleared menu flag, while the score type query ignores the flag.
    for (GameMode mode : modes) {
        for (bool inMenu : {false, true}) {
            SetMode(ScoreType::Classic, mode, inMenu);
            const std::string name = engine::EnumName(mode) + (inMenu ? " in menu" : "");
            EXPECT_EQ(gm().IsPractice(), !inMenu && mode == GameMode::Practice) << name;
            EXPECT_EQ(gm().IsCompetition(), !inMenu && mode == GameMode::Competition) << name;
            EXPECT_EQ(gm().IsTournament(), !inMenu && mode == GameMode::Tournament) << name;
            EXPECT_EQ(gm().IsIndividual(), !inMenu && mode == GameMode::Individual) << name;
            EXPECT_EQ(gm().IsOnline(), !inMenu && mode == GameMode::Online) << name;
            EXPECT_TRUE(gm().IsClassic()) << "the score type answers for the last game " << name;
        }
    }
}

TEST_F(GolfManagerTest, DrivingRangePlayersPickClubsOnlyInPractice) {
    SetMode(ScoreType::Distance, GameMode::Practice, false);
    EXPECT_TRUE(gm().PlayerCanSelectClub());
    // The practice exception ends with the menu flag, because it rests on a mode query that is
    // false in the menu.
    SetMode(ScoreType::Distance, GameMode::Practice, true);
    EXPECT_FALSE(gm().PlayerCanSelectClub());
}

// On a putting green the answer depends on the record's distance: 0 lets the player move, 3 fixes
// the spot.
TEST_F(GolfManagerTest, PlayerMovesOnAPuttingGreenOnlyInAFreeGame) {
    SetMode(ScoreType::PuttingGreen, GameMode::Practice, false);
    LoadLogic(ScoreType::PuttingGreen, 0.0f);
    EXPECT_TRUE(gm().PlayerCanMove());
    LoadLogic(ScoreType::PuttingGreen, 3.0f);
    EXPECT_FALSE(gm().PlayerCanMove());
    // The putting green logic with distance 3 is still loaded here, so the true answer shows that
    // mini golf does not look at that distance.
    SetMode(ScoreType::Minigolf, GameMode::Practice, false);
    EXPECT_TRUE(gm().PlayerCanMove());
    SetMode(ScoreType::Distance, GameMode::Practice, false);
    EXPECT_FALSE(gm().PlayerCanMove());
}

// With no logic loaded the queries must not dereference it. They answer null, false, an empty
// list, 0 players or tournament id -1, so callers may ask before a game exists.
TEST_F(GolfManagerTest, BeforeTheFirstGameTheQueriesGiveNeutralAnswers) {
    EXPECT_EQ(gm().GetGameInfo(), nullptr);
    EXPECT_EQ(gm().GetScoreLogic(), nullptr);
    EXPECT_EQ(gm().GetGameLogic<GameLogicGC>(), nullptr);
    EXPECT_FALSE(gm().IsFinished());
    EXPECT_FALSE(gm().IsMultiplayer());
    EXPECT_FALSE(gm().IsInGame(0));
    EXPECT_FALSE(gm().CanPlay(0));
    EXPECT_TRUE(gm().GetTurnOrder().empty());
    EXPECT_EQ(gm().GetInGamePlayersCount(), 0);
    EXPECT_EQ(gm().GetTournamentId(), -1);
    EXPECT_FALSE(gm().OnMainAction(false));
}

TEST_F(GolfManagerTest, TypedLogicOfAnotherModeIsAnError) {
    LoadLogic(ScoreType::Classic);
    EXPECT_NE(gm().GetGameLogic<GameLogicGC>(), nullptr);
    EXPECT_NE(gm().GetScoreLogic<ScoreLogicGC>(), nullptr);
    // A logic of the wrong class throws, whereas no logic at all gives a null pointer. Callers of
    // the typed getter must therefore know the mode; testing for null does not cover a mismatch.
    EXPECT_THROW(gm().GetGameLogic<GameLogicDR>(), std::bad_cast);
}

// The id stays in the record while the menu is up; the query covers it with -1 and gives 77 again
// once the flag is cleared.
TEST_F(GolfManagerTest, TournamentIdIsHiddenInTheMenu) {
    LoadLogic(ScoreType::Classic);
    gm().GetGameInfo()->tournamentId = 77;
    gm().mainMenu = true;
    EXPECT_EQ(gm().GetTournamentId(), -1);
    gm().mainMenu = false;
    EXPECT_EQ(gm().GetTournamentId(), 77);
}

TEST_F(GolfManagerTest, RemovingTheOthersKeepsTheLocalPlayer) {
    LoadLogic(ScoreType::Classic);
    // Seats run from 0 to numPlayers - 1, here 0 to 2, and the local player sits in seat 1. Seats
    // 3 and -1 lie outside and count as not in the game instead of being an error.
    gm().GetGameInfo()->numPlayers = 3;
    turns().SetLocalPlayerTurn(1);
    gm().RemoveOthersFromGame();
    EXPECT_FALSE(gm().IsInGame(0));
    EXPECT_TRUE(gm().IsInGame(1));
    EXPECT_FALSE(gm().IsInGame(2));
    EXPECT_FALSE(gm().IsInGame(3)) << "past numPlayers";
    EXPECT_FALSE(gm().IsInGame(-1));
    EXPECT_EQ(gm().GetInGamePlayersCount(), 1);
    gm().RemoveFromGame(9);  // a seat that does not exist changes nothing
    EXPECT_TRUE(gm().IsInGame(1));
}

// Without a main hole each query has its own fallback: 1000 to the hole, 0 from the ball, 300 to
// the border of the green. The target point replaces the hole as the thing to aim at.
TEST_F(GolfManagerTest, DistancesWithoutAMainHole) {
    gm().hole = nullptr;
    EXPECT_EQ(gm().GetDistanceToHole(), 1000.0f);
    // Counted straight after the first query, so it covers that one call.
    EXPECT_EQ(log().Count("ERROR: This scene has no main hole"), 1);
    EXPECT_EQ(gm().GetDistanceToHoleFromBall(), 0.0f);
    EXPECT_EQ(gm().GetDistanceToHole(engine::Vector3(1.0f, 0.0f, 0.0f)), 1000.0f);
    EXPECT_EQ(gm().GetHoleOrTargetPoint(), gm().targetPoint.get());
    EXPECT_EQ(gm().GetDistanceToBorderOfGreen(), 300.0f);
}

TEST_F(GolfManagerTest, DistancesToTheMainHole) {
    engine::SceneObject& hole = Create("MainHole");
    hole.transform().SetPosition(engine::Vector3(0.0f, 0.0f, 30.0f));
    gm().hole = &hole;
    serveZone().transform().SetPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    ball().transform().SetPosition(engine::Vector3(0.0f, 0.0f, 26.0f));
    EXPECT_FLOAT_EQ(gm().GetDistanceToHole(), 30.0f);
    EXPECT_FLOAT_EQ(gm().GetDistanceToHoleFromBall(), 4.0f);
    // Height counts in the distance: 3 up and 4 along give the square root of 9 + 16, which is 5.
    EXPECT_FLOAT_EQ(gm().GetDistanceToHole(engine::Vector3(0.0f, 3.0f, 26.0f)), 5.0f);
    EXPECT_EQ(gm().GetHoleOrTargetPoint(), &hole);
}

// Each change of the pause state raises its own event once; resuming must not raise the pause
// event again.
TEST_F(GolfManagerTest, PauseRaisesThePauseAndResumeEvents) {
    int paused = 0;
    int resumed = 0;
    auto a = GameEvents::instance()->onPause.Subscribe([&] { ++paused; });
    auto b = GameEvents::instance()->onResume.Subscribe([&] { ++resumed; });
    gm().SetPause(true);
    EXPECT_TRUE(gm().paused);
    gm().SetPause(false);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(gm().paused);
}

TEST_F(GolfManagerTest, TransitionHidesTheControllersWhileScenesSwap) {
    // The argument tells whether the controllers are to be shown: false switches their object off,
    // true brings it back.
    gm().OnTransition(false);
    EXPECT_FALSE(gm().controller->gameObject().activeSelf());
    gm().OnTransition(true);
    EXPECT_TRUE(gm().controller->gameObject().activeSelf());
}

TEST_F(GolfManagerTest, ItIsNeverInitialisedAsALogicItself) {
    EXPECT_THROW(gm().Initialize(std::make_shared<GameInfo>()), std::logic_error);
}

TEST_F(GolfManagerTest, OneMainActionIsSwallowedAfterACancel) {
    // A game has to be running, since without one the main action returns false anyway and the
    // test would prove nothing about the cancel.
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Distance, GameMode::Practice)));
    gm().CancelMainAction();
    EXPECT_FALSE(gm().OnMainAction(false));
    // The swallowed action clears the flag, so one cancel holds back one action and not those
    // after it.
    EXPECT_FALSE(gm().mainActionCanceled);
}

}  // namespace
