/*
 * Starts games through the manager's GoPlay and checks what exists at once and what comes in later
 * frames. GoPlay picks the game logic and score logic from the record's score type and returns
 * before the first turn; the tests then step frames until the fixture's turn counter moves. The
 * manager keeps the caller's record rather than a copy, so the tests read results from it and
 * change it while the game runs. The later tests cover replays, the one-time start callbacks,
 * refused records and the usage event posted to the loopback server.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "displays/PlayPanel.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "round/GameInfo.h"
#include "round/GameLogicDR.h"
#include "round/GameLogicGC.h"
#include "round/GameLogicLearning.h"
#include "round/GameLogicMG.h"
#include "round/GameLogicPG.h"
#include "round/GameLogicZELK.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/IGameLogic.h"
#include "round/ScoreLogicBase.h"
#include "round/ScoreLogicDR.h"
#include "round/ScoreLogicGC.h"
#include "round/ScoreLogicLearning.h"
#include "round/ScoreLogicPG.h"
#include "round/ScoreLogicZELK.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/ServeZone.h"
#include "social/EventsDB.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

// One row per score type, with the scene that must be loaded and the exact classes that must be
// built. The type_info members are references because std::type_info cannot be copied; the objects
// that typeid yields last until the program ends, so a row can hold them.
struct ModeCase {
    ScoreType type;
    const char* loadedScene;
    const std::type_info& logic;
    const std::type_info& score;

    // GoogleTest finds this friend by argument-dependent lookup and uses it to show the parameter;
    // without it a failing case would print the raw bytes of the struct.
    friend void PrintTo(const ModeCase& mode, std::ostream* os) {
        *os << engine::EnumName(mode.type);
    }
};

class GoPlayTest : public golftest::GameFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GoPlayTest, BuildsTheModeAndReachesTheFirstTurnInALaterFrame) {
    const ModeCase& mode = GetParam();
    auto game = MakeGame(mode.type, GameMode::Competition);

    gm().GoPlay(game);

    // An ASSERT rather than an EXPECT, because the pointer is dereferenced on the next line and a
    // null must end the test here.
    ASSERT_NE(gm().gameLogic, nullptr);
    // typeid on a reference to a polymorphic base gives the class of the object itself, so a
    // subclass of the expected logic would fail the comparison as well.
    const IGameLogic& logic = *gm().gameLogic;
    EXPECT_EQ(typeid(logic), mode.logic);
    ASSERT_NE(gm().GetScoreLogic(), nullptr);
    const ScoreLogicBase& score = *gm().GetScoreLogic();
    EXPECT_EQ(typeid(score), mode.score);
    EXPECT_FALSE(gm().IsMainMenu());
    EXPECT_EQ(gm().GetScoreType(), mode.type);
    EXPECT_EQ(nextTurns(), 0) << "the first turn comes with the scene, never inside GoPlay";

    // Waits at most 100 frames for the first turn. The counter is compared with exactly 1 further
    // down, so a start that raised two turns in the same frame would be caught.
    ASSERT_TRUE(RunUntil([&] { return nextTurns() > 0; }, 100));
    EXPECT_EQ(loader().CurrentScene(), mode.loadedScene);
    EXPECT_EQ(turns().GetCurrentTurn(), 0);
    EXPECT_TRUE(turns().IsLocalPlayerTurn());
    EXPECT_EQ(nextTurns(), 1);
    // The streamed part is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

// Minigolf has its own game logic but shares ScoreLogicPG with the putting green. Classic expects
// the scene ending in 1 because play begins at hole index 0 and the scene number is the index plus
// one.
INSTANTIATE_TEST_SUITE_P(
    EveryScoreType, GoPlayTest,
    ::testing::Values(
        ModeCase{ScoreType::Classic, "ForestClassic1", typeid(GameLogicGC), typeid(ScoreLogicGC)},
        ModeCase{ScoreType::Points, "ForestZELK", typeid(GameLogicZELK), typeid(ScoreLogicZELK)},
        ModeCase{ScoreType::Distance, "ForestDR", typeid(GameLogicDR), typeid(ScoreLogicDR)},
        ModeCase{ScoreType::PuttingGreen, "ForestPG", typeid(GameLogicPG), typeid(ScoreLogicPG)},
        ModeCase{ScoreType::Minigolf, "ForestMG", typeid(GameLogicMG), typeid(ScoreLogicPG)},
        ModeCase{ScoreType::Learning, "Learning", typeid(GameLogicLearning),
                 typeid(ScoreLogicLearning)}),
    [](const ::testing::TestParamInfo<ModeCase>& param) {
        // The enum name becomes the suffix of the test name, which GoogleTest requires to be
        // unique and free of spaces and punctuation.
        return engine::EnumName(param.param.type);
    });

class GameStartTest : public golftest::GameFixture {};

// GoPlay fills a club set left empty from the "PreferredClubSet" preference and writes it into the
// caller's record. A record that names a set keeps it: the preference is still "Veltro" when the
// second game starts, and "Quorvel" survives.
TEST_F(GameStartTest, AnEmptyClubSetIsThePlayersPreferredOneBeforeTheLogicSeesIt) {
    world().prefs().SetString("PreferredClubSet", "Veltro");
    auto game = MakeGame(ScoreType::Distance, GameMode::Practice);
    gm().GoPlay(game);
    EXPECT_EQ(game->clubSet, "Veltro");
    // Compares addresses, so an equal copy of the record would fail. Other tests depend on this
    // when they change the record of a running game.
    EXPECT_EQ(gm().GetGameInfo(), game.get()) << "the logic holds the caller's record";

    auto chosen = MakeGame(ScoreType::Distance, GameMode::Practice);
    chosen->clubSet = "Quorvel";
    gm().GoPlay(chosen);
    EXPECT_EQ(chosen->clubSet, "Quorvel");
}

// initialTarget counts holes from zero while scene names count from one: target 2 gives
// currentHole 2 and the scene "ForestClassic3". The base name is kept without the number.
TEST_F(GameStartTest, CoursePlayStartsAtTheHoleOfTheFirstTarget) {
    auto game = MakeGame(ScoreType::Classic, GameMode::Competition);
    game->initialTarget = 2;
    ASSERT_TRUE(StartGame(game));
    EXPECT_EQ(loader().CurrentScene(), "ForestClassic3");
    EXPECT_EQ(loader().sceneBaseName, "ForestClassic");
    EXPECT_EQ(gm().GetScoreLogic<ScoreLogicGC>()->currentHole, 2);
    EXPECT_EQ(gm().clubType, ClubType::Wood);
}

TEST_F(GameStartTest, TheBallWaitsAtTheServeZoneOfTheScene) {
    // The position is set before the game starts, so the scene built by the callback below has its
    // serve zone there. The ball, the serve zone object and the panel text are then checked
    // against that one setup.
    sceneBuilder().serveZone = engine::Vector3(4.0f, 0.0f, -3.0f);
    world().scenes().Register("RangeB", [this](engine::Scene& scene) {
        sceneBuilder().Build(scene, golftest::GameSceneBuilder::Kind::Range);
    });
    auto game = MakeGame(ScoreType::Distance, GameMode::Competition);
    // A scene named in the record takes the place of the one the score type would lead to, here
    // "ForestDR".
    game->scene = "RangeB";
    ASSERT_TRUE(StartGame(game));
    EXPECT_TRUE(ball().IsWait());
    EXPECT_EQ(ball().transform().position(), engine::Vector3(4.0f, 0.0f, -3.0f));
    EXPECT_EQ(serveZone().transform().position(), engine::Vector3(4.0f, 0.0f, -3.0f));
    EXPECT_TRUE(serveZone().IsVisible());
    EXPECT_EQ(playPanel().TopLine(), "SET THE BALL");
}

TEST_F(GameStartTest, AGameInTheLoadedSceneRestartsItInALaterFrame) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Distance, GameMode::Practice)));
    // The address of the loaded scene is kept to tell a restart from a reload: the same pointer
    // afterwards means the scene object was reused.
    const engine::Scene* range = world().scenes().GetByName("ForestDR");
    const int turns = nextTurns();

    gm().GoPlay(MakeGame(ScoreType::Distance, GameMode::Competition));
    // Even with the scene already loaded, GoPlay does not raise the turn itself. The count is
    // unchanged on return and goes up by one in the next frame.
    EXPECT_EQ(nextTurns(), turns);
    Step();
    EXPECT_EQ(nextTurns(), turns + 1);
    EXPECT_EQ(world().scenes().GetByName("ForestDR"), range) << "not loaded again";
    EXPECT_TRUE(gm().IsCompetition());
}

// A replay is a request held in goingPlayAgain until the scene restarts, so a second call before
// then adds nothing. Five frames are stepped, more than one restart needs, to give a wrongly
// queued second one time to show up in the turn count.
TEST_F(GameStartTest, TwoReplaysBeforeTheRestartReplayOnce) {
    auto game = MakeGame(ScoreType::Distance, GameMode::Competition);
    game->initialTarget = 1;
    ASSERT_TRUE(StartGame(game));
    const int turns = nextTurns();
    gm().GoPlayAgain();
    gm().GoPlayAgain();
    // Checked before any frame is stepped: the replay call itself drops the first target of 1 back
    // to -1 in the shared record.
    EXPECT_EQ(game->initialTarget, -1);
    Step(5);
    EXPECT_EQ(nextTurns(), turns + 1);
    EXPECT_FALSE(gm().goingPlayAgain) << "cleared by the restarted scene";
}

// A replay asked for during a pause is dropped, not postponed: after five frames there is no new
// turn and the flag is still down. The remote variant raises the flag with paused still true.
TEST_F(GameStartTest, NoReplayWhilePaused) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Distance, GameMode::Competition)));
    const int turns = nextTurns();
    gm().paused = true;
    gm().GoPlayAgain();
    Step(5);
    EXPECT_EQ(nextTurns(), turns);
    EXPECT_FALSE(gm().goingPlayAgain);
    gm().GoPlayAgainFromRemote();  // another player's replay is not held by our pause
    EXPECT_TRUE(gm().goingPlayAgain);
}

// The two callbacks run in a fixed order, the game's before the panel's, and each is emptied after
// its run. That is why the replay at the end leaves the list at two entries.
TEST_F(GameStartTest, SavedGameActionsRunAroundThePanelOnce) {
    std::vector<std::string> order;
    gm().onGameStarted = [&] {
        playPanel().SetMessageTop("restored");
        order.push_back("game");
    };
    gm().onPanelInitialized = [&] {
        // The first callback wrote "restored" to the top line. Finding it empty here shows that
        // the panel was initialised between the two callbacks, so text meant to last has to be set
        // in this one.
        order.push_back(playPanel().TopLine().empty() ? "panel ready" : "panel not ready");
    };
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Distance, GameMode::Competition)));
    EXPECT_EQ(order, (std::vector<std::string>{"game", "panel ready"}));
    EXPECT_FALSE(gm().onGameStarted);
    EXPECT_FALSE(gm().onPanelInitialized);
    gm().GoPlayAgain();
    Step(3);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(GameStartTest, TheStartOfAGameIsRegisteredAsAUsageEvent) {
    auto game = MakeGame(ScoreType::Distance, GameMode::Competition);
    game->numBots = 0;
    ASSERT_TRUE(StartGame(game));
    // The event goes out as a request to the loopback server and arrives some frames after the
    // first turn, hence the wait. The ASSERT also guards the index 0 below.
    ASSERT_TRUE(
        RunUntil([&] { return !server().RequestsTo("/services/eventRegister.php").empty(); }, 500));
    const golftest::LoopbackRequest request = server().RequestsTo("/services/eventRegister.php")[0];
    EXPECT_EQ(request.Field("action"), "gameStart");
    EXPECT_EQ(request.Field("type"), "game");
    EXPECT_EQ(request.Field("mode"), "Competition");
    EXPECT_EQ(request.Field("data"), "Distance");
    EXPECT_EQ(request.Field("data3"), "3");
    // std::nullopt means the field is missing from the request, which differs from a field sent
    // with no text.
    EXPECT_EQ(request.Field("data2"), std::nullopt);
    EXPECT_EQ(request.Field("data4"), "0");
    EXPECT_EQ(request.Field("appid"), engine::Application::identifier());
}

// No game is started here; the request comes from the manager's own start. The log line marks when
// it is under way, and the count then shows it was sent once.
TEST_F(GameStartTest, TheManagersStartAsksForTheTournamentStates) {
    ASSERT_TRUE(RunUntil([&] { return log().Contains("Checking Tournament Generator..."); }, 500));
    EXPECT_EQ(server().RequestsTo("/services/tournamentsCheckState.php").size(), 1u);
}

TEST_F(GameStartTest, ALessonNeedsALessonRecord) {
    // The record is made for Distance and relabelled afterwards, so its fields say Learning while
    // the object is not a GameInfoLearning. The lesson logic goes by the object's type and logs
    // the error.
    auto plain = MakeGame(ScoreType::Distance, GameMode::Learning);
    plain->scoreType = ScoreType::Learning;
    plain->scene = "Learning";
    gm().GoPlay(plain);
    EXPECT_TRUE(log().ContainsExactly("ERROR, initialize no ha podido encontrar GameInfoLearning"));
}

TEST_F(GameStartTest, ARecordOfNoModeOfPlayIsRefusedWithoutAGame) {
    // The casts give values outside the modes that can be played. Each must be refused before
    // anything changes, with no logic created and the menu still on, so the next pass starts from
    // the same state.
    for (const int type : {6, 7, 8, 42}) {
        auto game = MakeGame(ScoreType::Distance, GameMode::Competition);
        game->scoreType = static_cast<ScoreType>(type);
        gm().GoPlay(game);
        EXPECT_TRUE(log().ContainsExactly("GoPlay: score type " + std::to_string(type) +
                                          " is no mode of play"));
        EXPECT_EQ(gm().gameLogic, nullptr) << type;
        EXPECT_TRUE(gm().IsMainMenu()) << type;
    }
    // Gives a start that was deferred by mistake time to show up as a turn.
    Step(5);
    EXPECT_EQ(nextTurns(), 0);
}

}  // namespace

namespace {

// One change to the running record and the fields the next report must carry. An expected
// std::nullopt means that the field must be left out of the request.
struct GameStartForm {
    const char* name;
    std::function<void(GameInfo&)> set;
    std::optional<std::string> data2;
    std::optional<std::string> data3;
};

// The running game's record changed, then reported again once the 2 s have passed.
TEST_F(GameStartTest, AGameStartCarriesTheFieldsOfItsScoreTypeAndNoSecondWithinTwoSeconds) {
    auto game = MakeGame(ScoreType::Distance, GameMode::Competition);
    game->numBots = 0;
    ASSERT_TRUE(StartGame(game));
    // Asks the server afresh on every call, so the count follows requests that arrive while frames
    // are stepped.
    const auto starts = [&] { return server().RequestsTo("/services/eventRegister.php"); };
    ASSERT_TRUE(RunUntil([&] { return starts().size() == 1; }, 500));
    // A second start within 2 s of game time is not reported.
    EventsDB::RegisterGameStart();
    Step(60);
    EXPECT_EQ(starts().size(), 1u);

    const std::vector<GameStartForm> forms = {
        {"a rated course round",
         [](GameInfo& g) {
             // data2 joins course type, scoring variant and rating with commas: Ulvar, 2 and
             // valuable give "Ulvar,2,Val". The hole set travels separately in data3.
             g.scoreType = ScoreType::Classic;
             g.golfCourseType = GolfCourseType::Ulvar;
             g.scoringVariant = 2;
             g.valuable = true;
             g.holeSet = HoleSet::Front;
         },
         "Ulvar,2,Val", "Front"},
        {"an unrated course round",
         [](GameInfo& g) {
             g.scoreType = ScoreType::Classic;
             g.golfCourseType = GolfCourseType::RoundV;
             g.scoringVariant = 1;
             g.valuable = false;
             g.holeSet = HoleSet::All;
         },
         "RoundV,1,NonVal", "All"},
        {"target shots with two clubs",
         [](GameInfo& g) {
             g.scoreType = ScoreType::Points;
             // Every club name is followed by a comma, the last one too, so two clubs give
             // "Wood,Iron,".
             g.clubTypes = {ClubType::Wood, ClubType::Iron};
             g.maxShots = 7;
         },
         "Wood,Iron,", "7"},
        {"target shots without a club list",
         [](GameInfo& g) {
             g.scoreType = ScoreType::Points;
             g.clubTypes.clear();
             g.maxShots = 4;
         },
         "", "4"},
        {"a putting green",
         [](GameInfo& g) {
             g.scoreType = ScoreType::PuttingGreen;
             g.numHoles = 9;
         },
         std::nullopt, "9"},
        {"a lesson", [](GameInfo& g) { g.scoreType = ScoreType::Learning; }, std::nullopt,
         std::nullopt},
    };
    // The forms are applied one after another to the same record, so earlier values stay in it.
    // The lesson at the end still has maxShots 4 and numHoles 9 from the rows before, yet must
    // send neither data2 nor data3.
    for (const GameStartForm& form : forms) {
        SCOPED_TRACE(form.name);
        form.set(*gm().GetGameInfo());
        // Differs from the 0 of the first report, which shows that the count is read from the
        // record at each report.
        gm().GetGameInfo()->numBots = 2;
        const std::size_t before = starts().size();
        // The division is cut to whole frames, so one more is added to get past 2.1 s and clear of
        // the 2 s in which a repeated start is ignored.
        Step(static_cast<int>(2.1f / kFrame) + 1);
        EventsDB::RegisterGameStart();
        ASSERT_TRUE(RunUntil([&] { return starts().size() == before + 1; }, 500));
        const golftest::LoopbackRequest request = starts().back();
        EXPECT_EQ(request.Field("action"), "gameStart");
        EXPECT_EQ(request.Field("data"), engine::EnumName(gm().GetGameInfo()->scoreType));
        EXPECT_EQ(request.Field("data2"), form.data2);
        EXPECT_EQ(request.Field("data3"), form.data3);
        // Offline, the number of computer opponents.
        EXPECT_EQ(request.Field("data4"), "2");
    }
}

}  // namespace
