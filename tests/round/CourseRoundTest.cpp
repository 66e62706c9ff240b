#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/Item.h"
#include "account/PlayerData.h"
#include "competition/RecordsDB.h"
#include "competition/RecordsData.h"
#include "core/DistanceUnits.h"
#include "core/SystemConfig.h"
#include "displays/PlayPanel.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "kits/CourseKit.h"
#include "presentation/CameraManager.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GameLogicGC.h"
#include "round/GameSaverUtil.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/PhysicsSelector.h"
#include "shot/ServeZone.h"
#include "tests/round/SavedGameFixture.h"
#include "tests/support/ClubAim.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

constexpr int kLocal = 0;
constexpr int kBot = 1;

// Course rounds played through the round's entry points; where the ball comes to rest is set by
// the test, as the ball's flight would decide it, over a patch of fairway that gives its lie (and
// a cup when it is holed).
class CourseRoundTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        stops_ = GameEvents::instance()->onStopBall.Subscribe([this] { ++stopCount_; });
        RecordsDB::SetLocalRecords(RecordsData{});
    }

    // The local player and one computer opponent, medal, par 4 on every hole with the stroke
    // indexes 1, 2, 3.
    std::shared_ptr<GameInfo> Round(int holes = 3, bool alone = false) {
        auto game = MakeGame(ScoreType::Classic, GameMode::Competition);
        game->numPlayers = alone ? 1 : 2;
        game->numBots = alone ? 0 : 1;
        game->numHoles = holes;
        game->scoringVariant = static_cast<int>(ScoringMode::Medal);
        game->holesInfo.resize(static_cast<std::size_t>(holes));
        for (int h = 0; h < holes; ++h) {
            game->holesInfo[static_cast<std::size_t>(h)].holeNum = h + 1;
            game->holesInfo[static_cast<std::size_t>(h)].par = 4;
            game->holesInfo[static_cast<std::size_t>(h)].handicap = h + 1;
        }
        return game;
    }

    GameLogicGC& logic() { return *gm().GetGameLogic<GameLogicGC>(); }
    ScoreLogicGC& score() { return *gm().GetScoreLogic<ScoreLogicGC>(); }

    // The player in turn plays one stroke; the ball rests `leaves` metres short of the hole, or
    // in the cup.
    void Stroke(int player, float leaves, bool holed = false) {
        ASSERT_EQ(turns().GetCurrentTurn(), player);
        if (player == kLocal) {
            if (ball().IsWait()) {
                golftest::SetTheBallAtServeZone(*this);
                ASSERT_TRUE(ball().IsPlaced());
            } else {
                ASSERT_TRUE(gm().OnMainAction(false)) << "the player walks to his ball";
                ASSERT_TRUE(ball().IsStopped()) << "and plays it where it lies";
            }
            gm().OnClubHit();
        } else {
            OpponentSwings();
        }
        Rest(leaves, holed);
    }
    // The computer opponent sets its ball on the tee (or walks to it) and swings by itself.
    void OpponentSwings() {
        if (ball().IsWait()) {
            kit_.Ground("tee", serveZone().transform().position(), 4.0f);
        }
        ASSERT_TRUE(RunUntil([&] { return ball().IsHit(); }, 600))
            << "the computer opponent swings";
    }
    void Rest(float leaves, bool holed) {
        golftest::RestBall(kit_, gm(), ball(), leaves, holed);
        const int before = stopCount_;
        ASSERT_TRUE(RunUntil([&] { return stopCount_ > before; }, 100));
    }
    // The player points at the panel and asks for the next hole.
    bool NextHole() {
        PointAtPanel();
        const int before = nextTurns();
        gm().GoNextTarget();
        return RunUntil([&] { return nextTurns() > before; }, 200);
    }
    std::vector<int> Card(int player) {
        std::vector<int> strokes;
        for (int h = 0; h < score().numHoles; ++h) {
            strokes.push_back(score().GetHoleGross(h, player));
        }
        return strokes;
    }

    engine::Subscription stops_;
    int stopCount_ = 0;
    golftest::CourseKit kit_;
};

TEST_F(CourseRoundTest, ThreeHolesAgainstTheComputerToTheFinalScore) {
    player().Handicap = 18.0f;  // one stroke received on each of the stroke indexes 1 to 18
    auto game = Round();
    game->valuable = true;
    PointAtPanel();
    ASSERT_TRUE(StartGame(game));
    // A counted round is played with the player's own clubs: he has none yet and picks his driver
    // before the ball can be set.
    ASSERT_EQ(serveZone().serveMode, ServeMode::SelectAClub);
    const Item driver("ClassicWood", "Drive", "Basic", "");
    player().Inventory.items.push_back(driver);
    player().Equip(driver, false, false);
    ASSERT_EQ(serveZone().serveMode, ServeMode::SetTheBall);
    EXPECT_EQ(loader().CurrentScene(), "ForestClassic1");
    ASSERT_EQ(score().GetPlayerScore(kLocal)->advantagePerHole, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(score().GetPlayerScore(kBot)->advantagePerHole, (std::vector<int>{0, 0, 0}))
        << "a computer opponent plays off scratch";

    // Hole 1: the farthest plays; a player who holed out drops out of the hole.
    Stroke(kLocal, 30.0f);
    EXPECT_TRUE(GameSaverUtil::HasAutoSave()) << "the counted round is saved at each stop";
    Stroke(kBot, 10.0f);  // from the tee, 120 m away
    Stroke(kLocal, 5.0f);
    Stroke(kBot, 1.0f);
    Stroke(kLocal, 0.5f);
    Stroke(kBot, 0.0f, true);
    Stroke(kLocal, 0.0f, true);
    EXPECT_TRUE(score().IsFinishedHole());
    EXPECT_EQ(turns().GetCurrentTurn(), kLocal) << "nobody can play: the turn stays";
    EXPECT_EQ(score().GetThru(kLocal), -1) << "a net birdie";
    EXPECT_TRUE(score().HasThru(kLocal));

    ASSERT_TRUE(NextHole());
    EXPECT_EQ(loader().CurrentScene(), "ForestClassic2");
    EXPECT_EQ(score().currentHole, 1);
    EXPECT_EQ(turns().GetCurrentTurn(), kBot) << "the honour: fewer strokes on hole 1";

    // Hole 2: the local player lies farther after both tee shots and plays twice in a row.
    Stroke(kBot, 20.0f);
    Stroke(kLocal, 40.0f);
    Stroke(kLocal, 3.0f);
    Stroke(kBot, 0.0f, true);
    Stroke(kLocal, 0.0f, true);

    ASSERT_TRUE(NextHole());
    EXPECT_EQ(loader().CurrentScene(), "ForestClassic3");
    EXPECT_EQ(turns().GetCurrentTurn(), kBot);

    // Hole 3: level after the tee shots, the player after the current one in the order plays.
    Stroke(kBot, 30.0f);
    Stroke(kLocal, 30.0f);
    Stroke(kBot, 0.0f, true);
    Stroke(kLocal, 2.5f);
    ASSERT_FALSE(gm().IsFinished());
    Stroke(kLocal, 0.0f, true);

    EXPECT_TRUE(gm().IsFinished());
    EXPECT_FALSE(gm().OnMainAction(false)) << "a finished round refuses the main action";
    EXPECT_EQ(Card(kLocal), (std::vector<int>{4, 3, 3}));
    EXPECT_EQ(Card(kBot), (std::vector<int>{3, 2, 2}));
    EXPECT_EQ(score().GetNetScore(kLocal), (std::vector<int>{-1, -2, -2}));
    EXPECT_EQ(score().GetNetScore(kBot), (std::vector<int>{-1, -2, -2}));
    EXPECT_EQ(score().GetFinalScore(kLocal), -5);
    EXPECT_EQ(score().GetFinalScore(kBot), -5);
    EXPECT_EQ(score().GetTotalPoints(kLocal), 11);

    // The valuable round moved the handicap by its 11 Stableford points (zone 3 to 6).
    EXPECT_FLOAT_EQ(player().LastHandicap, 18.0f);
    EXPECT_FLOAT_EQ(player().Handicap, 16.5f);
    const std::string setHandicap = "/services/playerSetHandicap.php";
    ASSERT_TRUE(RunUntil([&] { return !server().RequestsTo(setHandicap).empty(); }, 500));
    EXPECT_EQ(server().RequestsTo(setHandicap).front().Field("handicap"), "16.5");
    EXPECT_EQ(server().RequestsTo(setHandicap).front().Field("userid"), "OC_1001");

    // No saved game of the finished round is left behind.
    EXPECT_FALSE(GameSaverUtil::HasAutoSave());
    EXPECT_FALSE(GameSaverUtil::Exists("Classic"));
    EXPECT_FALSE(world().prefs().HasKey("SavedGameAuto"));

    // Every shot of the local player went to his records.
    const RecordsData& records = *RecordsDB::GetLocalPlayerCache();
    EXPECT_EQ(records.par, 1);
    EXPECT_EQ(records.birdie, 2);
}

TEST_F(CourseRoundTest, TheFarthestPlaysWhateverTheOrderAndLevelPlayersTakeTurns) {
    struct Case {
        float local;
        float bot;
        int next;
    };
    // The local player tees off first; then the opponent, still on the tee, plays; then:
    for (const Case& c :
         {Case{31.0f, 30.0f, kLocal}, Case{30.0f, 31.0f, kBot}, Case{30.0f, 30.0f, kLocal}}) {
        ASSERT_TRUE(StartGame(Round()));
        Stroke(kLocal, c.local);
        Stroke(kBot, c.bot);
        EXPECT_EQ(turns().GetCurrentTurn(), c.next) << c.local << " against " << c.bot;
    }
}

TEST_F(CourseRoundTest, AHoledOutPlayerIsSkippedThoughHisRecordSaysFarthest) {
    ASSERT_TRUE(StartGame(Round()));
    Stroke(kLocal, 0.0f, true);  // a hole in one
    EXPECT_EQ(turns().GetCurrentTurn(), kBot);
    score().GetPlayerScore(kLocal)->distanceToHole = 500.0f;
    Stroke(kBot, 10.0f);
    EXPECT_EQ(turns().GetCurrentTurn(), kBot);
    EXPECT_TRUE(score().IsHoleInOne(0));
}

TEST_F(CourseRoundTest, AFirstStrokeThatLeavesTheBallOutOfTheCupIsNoHoleInOne) {
    ASSERT_TRUE(StartGame(Round()));
    Stroke(kLocal, 30.0f);
    EXPECT_FALSE(score().IsHoleInOne(-1));
    EXPECT_FALSE(score().IsHoleInOne(0));
}

TEST_F(CourseRoundTest, WhileTheBallIsOutOfTheSceneOnlyThePlayerInTurnMayPlay) {
    ASSERT_TRUE(StartGame(Round()));
    Stroke(kLocal, 30.0f);
    ASSERT_EQ(turns().GetCurrentTurn(), kBot);
    score().GetPlayerScore(kLocal)->distanceToHole = 300.0f;
    ball().data.outOfScene = true;
    EXPECT_FALSE(logic().CanPlay(kLocal)) << "farther, but the ball in play is out";
    ball().data.outOfScene = false;
    EXPECT_TRUE(logic().CanPlay(kLocal));
    EXPECT_FALSE(logic().CanPlay(kBot));
}

TEST_F(CourseRoundTest, AfterAStrokeTheMainActionWalksThenSetsTheBallAgainFarFromTheHole) {
    struct Case {
        float leaves;
        bool setAgain;
    };
    // The threshold is in the player's unit, here metres (yards: GameLogicRulesTest).
    Create("SystemConfig").AddComponent<SystemConfig>().unitSystem = DistanceUnits::Metric;
    for (const Case& c : {Case{2.0f, true}, Case{1.9f, false}, Case{40.0f, true}}) {
        ASSERT_TRUE(StartGame(Round(3, true)));
        Stroke(kLocal, c.leaves);
        ASSERT_TRUE(logic().isNextStroke);
        EXPECT_TRUE(gm().OnMainAction(false));
        EXPECT_TRUE(ball().IsStopped()) << "first the player walks to his ball";
        EXPECT_TRUE(gm().OnMainAction(false));
        EXPECT_EQ(ball().IsWait(), c.setAgain) << c.leaves;
        EXPECT_FALSE(logic().isNextStroke);
    }
}

TEST_F(CourseRoundTest, TheNextHoleNeedsThePanelAndHappensOncePerHole) {
    ASSERT_TRUE(StartGame(Round()));
    gm().GoNextTarget();
    Step(20);
    EXPECT_EQ(loader().CurrentScene(), "ForestClassic1") << "not pointing at a panel";
    EXPECT_EQ(score().currentHole, 0);

    PointAtPanel();
    // The drone flies over the hole played; the change of hole brings the normal camera back.
    playPanel().EnableDrone(false);
    ASSERT_EQ(gm().cameraManager->GetSelectedCamera(), CameraType::Drone);
    const int before = nextTurns();
    gm().GoNextTarget();
    gm().GoNextTargetFromRemote();  // another player asked at the same time
    ASSERT_TRUE(RunUntil([&] { return nextTurns() > before; }, 200));
    Step(20);
    EXPECT_EQ(loader().CurrentScene(), "ForestClassic2");
    EXPECT_EQ(score().currentHole, 1);
    EXPECT_FALSE(logic().goingNextTarget);
    EXPECT_NE(gm().cameraManager->GetSelectedCamera(), CameraType::Drone);
    EXPECT_TRUE(playPanel().playPanel->activeSelf());
}

TEST_F(CourseRoundTest, NoHoleAfterTheLast) {
    auto game = Round();
    game->initialTarget = 2;
    PointAtPanel();
    ASSERT_TRUE(StartGame(game));
    EXPECT_EQ(loader().CurrentScene(), "ForestClassic3");
    gm().GoNextTarget();
    gm().GoNextTargetFromRemote();
    Step(20);
    EXPECT_EQ(score().currentHole, 2);
    EXPECT_EQ(loader().CurrentScene(), "ForestClassic3");
    EXPECT_TRUE(log().Contains("No hole after the last one"));
    logic().GoHole(7);
    EXPECT_EQ(score().currentHole, 2);
    EXPECT_TRUE(log().Contains("Hole 7 is not a hole of this round"));
}

TEST_F(CourseRoundTest, TheHoleBeingPlayedIsRestartedNotLoaded) {
    ASSERT_TRUE(StartGame(Round()));
    Stroke(kLocal, 30.0f);
    PointAtPanel();
    const int before = nextTurns();
    logic().GoHole(1);
    ASSERT_TRUE(RunUntil([&] { return nextTurns() > before; }, 200));
    EXPECT_EQ(loader().CurrentScene(), "ForestClassic1");
    EXPECT_EQ(score().currentHole, 0);
    EXPECT_EQ(turns().GetCurrentTurn(), kLocal);
    EXPECT_EQ(score().GetPlayerScore(kLocal)->distanceToHole,
              score().GetPlayerScore(kBot)->distanceToHole)
        << "everyone is back at the tee";
}

TEST_F(CourseRoundTest, ASavedStartOutsideTheRoundStartsAtTheFirstHole) {
    auto game = Round();
    game->initialTarget = 9;
    ASSERT_TRUE(StartGame(game));
    EXPECT_EQ(loader().CurrentScene(), "ForestClassic1");
    EXPECT_EQ(score().currentHole, 0);
    EXPECT_TRUE(log().Contains("Start hole 9 is not a hole of this round"));
}

TEST_F(CourseRoundTest, AfterTheFirstRoundOfTurnsTheLocalTeeIsHidden) {
    ASSERT_TRUE(StartGame(Round()));
    EXPECT_TRUE(serveZone().IsVisible()) << "the first turn keeps the tee";
    Stroke(kLocal, 30.0f);
    Stroke(kBot, 60.0f);
    Stroke(kBot, 20.0f);
    ASSERT_EQ(turns().GetCurrentTurn(), kLocal);
    ASSERT_FALSE(turns().IsFirstTurn());
    serveZone().Show();  // the hits hide it too; the change of turn must hide it by itself
    logic().OnNextTurn();
    EXPECT_FALSE(serveZone().IsVisible());
}

TEST_F(CourseRoundTest, TheTerrainTakesTheMaterialOfTheClub) {
    ASSERT_TRUE(StartGame(Round()));
    auto& selector = Create("Terrain").AddComponent<PhysicsSelector>();
    gm().terrainPhysicsSelector = &selector;
    gm().clubType = ClubType::Iron;
    golftest::SetTheBallAtServeZone(*this);
    EXPECT_EQ(selector.selected, static_cast<int>(ClubType::Iron));
    gm().clubType = ClubType::Pitch;
    gm().OnClubHit();
    EXPECT_EQ(selector.selected, static_cast<int>(ClubType::Pitch));
}

}  // namespace
