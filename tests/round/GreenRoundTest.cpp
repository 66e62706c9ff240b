/*
 * Plays putting green and mini golf rounds with the ball's physics and checks scores, turns, hole
 * records and the start spot. A putt goes through the same steps as in play: the ball is set,
 * comes to rest, is hit and stops, and then the score logic moves the turn or the hole. The stop
 * takes effect some frames later, so the helpers step on before the results are read. The fixtures
 * differ in the scene they use: a generated green, the registered mini golf scene or the default
 * one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "course/Hole.h"
#include "course/PGHoleManager.h"
#include "course/ProceduralTerrain.h"
#include "engine/core/Event.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "kits/CourseKit.h"
#include "kits/LoopbackServer.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GameLogicMG.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/SceneInitializer.h"
#include "round/ScoreLogicPG.h"
#include "round/TurnManager.h"
#include "scenes/ForestScenes.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/PlayerOffset.h"
#include "shot/ServeZone.h"
#include "tests/support/ClubAim.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Vector3;
using namespace Tarsel;

// Putting-green games in the game's own generated green, putted with the ball's body.
class GreenRoundTest : public golftest::GameFixture {
protected:
    // The base set-up runs first because the call after it configures the fixture's scene; the 3
    // gives a green of three holes.
    void SetUp() override {
        GameFixture::SetUp();
        UseGeneratedGreen(3);
    }
    ScoreLogicPG& score() { return *gm().GetScoreLogic<ScoreLogicPG>(); }
    // Looked up anew on each call, as the object belongs to the scene. The result is dereferenced
    // unchecked, so a game must have been started first.
    PGHoleManager& holes() { return *engine::FindObjectOfType<PGHoleManager>(); }

    // The player in turn sets the ball `from` metres short of the current cup and putts it
    // towards it; a soft putt stops short.
    void Putt(float from, bool holed) {
        const Vector3 cup = holes().GetCurrentHole()->transform().position();
        if (turns().IsLocalPlayerTurn()) {
            // After an earlier stroke the ball is not in its waiting state; the main action takes
            // it up so that it can be set again.
            if (!ball().IsWait()) {
                gm().OnMainAction(false);
            }
            // The player stands there with the club over the ground he putts from.
            const Vector3 spot(cup.x, 0.0f, cup.z - from);
            ballSetter().transform().SetPosition(spot);
            golftest::SetTheBallAt(*this, spot);
        } else {
            // The opponent's device reports its ball: placed, then where its putt ended.
            ball().transform().SetPosition(Vector3(cup.x, 0.05f, cup.z - from));
            // The remote putt goes through the manager's place and hit steps like a local one, but
            // the ball is moved by hand. The ball must be at rest before the hit is reported.
            gm().OnPlaceBall();
            ASSERT_TRUE(RunUntil([&] { return ball().IsStopped(); }, 200));
            gm().OnClubHit();
            // A holed ball is dropped from 0.06 above the cup and a miss stays at its starting
            // spot. The stop that follows decides from this position whether the ball is at the
            // hole.
            ball().transform().SetPosition(holed ? cup + Vector3(0.0f, 0.06f, 0.0f)
                                                 : Vector3(cup.x, 0.05f, cup.z - from));
            Step(30);
            ball().SetStateStop(false);
            ASSERT_TRUE(RunUntil([&] { return ball().IsStopped(); }, 1000));
            ASSERT_EQ(ball().IsAtHole(), holed);
            Step(60);
            return;
        }
        ASSERT_TRUE(RunUntil([&] { return ball().IsStopped(); }, 200)) << "set on the green";
        gm().OnClubHit();
        const Vector3 at = ball().transform().position();
        // The direction is taken from where the ball came to rest, flattened to the ground and
        // scaled to length 1, so the factor is the speed. At 1.4 the ball reaches a cup 0.6 away;
        // at 0.3 it stops short from 1.5.
        ball().RigidBody()->SetVelocity(Vector3(cup.x - at.x, 0.0f, cup.z - at.z).normalized() *
                                        (holed ? 1.4f : 0.3f));
        ASSERT_TRUE(RunUntil([&] { return ball().IsStopped(); }, 1000));
        ASSERT_EQ(ball().IsAtHole(), holed)
            << at.x << "," << at.y << "," << at.z << " -> " << ball().transform().position().x
            << "," << ball().transform().position().y << "," << ball().transform().position().z
            << " cup " << cup.x << "," << cup.y << "," << cup.z;
        // The turn changes a while after the ball has stopped, and the caller reads turn and hole
        // as soon as this returns.
        Step(60);
    }
};

TEST_F(GreenRoundTest, TwoPlayersPutThreeHolesInTurnToTheFinish) {
    auto game = MakeGame(ScoreType::PuttingGreen, GameMode::Competition);
    game->numPlayers = 2;
    game->numBots = 1;
    ASSERT_TRUE(StartGame(game));
    ASSERT_EQ(holes().GetCurrentHoleIndex(), 0);

    // Inside this test the name hides the fixture's Step method.
    struct Step {
        int player;
        bool holed;
        int holeAfter, turnAfter;
    };
    // Each player putts until holed; after the last in order the next hole, first player first.
    const Step steps[] = {
        {0, false, 0, 0}, {0, true, 0, 1},  {1, true, 1, 0},                    // hole 1
        {0, true, 1, 1},  {1, false, 1, 1}, {1, false, 1, 1}, {1, true, 2, 0},  // hole 2
        {0, true, 2, 1},  {1, true, 2, 1},                                      // hole 3
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        // An ASSERT, because Putt chooses the local or the remote path by the current turn and a
        // wrong player would make the later rows meaningless.
        ASSERT_EQ(turns().GetCurrentTurn(), s.player);
        Putt(s.holed ? 0.6f : 1.5f, s.holed);
        EXPECT_EQ(score().currentHole, s.holeAfter);
        EXPECT_EQ(holes().GetCurrentHoleIndex(), s.holeAfter) << "the hole played is active";
        EXPECT_EQ(turns().GetCurrentTurn(), s.turnAfter);
    }
    EXPECT_TRUE(score().IsFinished());
    EXPECT_TRUE(gm().IsFinished());
    // The arguments are hole and player, both from zero. Player 0 needed a miss and a holed putt
    // on the first hole, which makes 2; player 1 missed twice on the second before holing, which
    // makes 3.
    EXPECT_EQ(score().GetHoleGross(0, 0), 2);
    EXPECT_EQ(score().GetHoleGross(1, 1), 3);
    EXPECT_EQ(score().GetHoleGross(2, 1), 1);
    EXPECT_EQ(score().currentHole, 2) << "never past the last hole";
}

}  // namespace

namespace {

// Mini golf in the game's own scene: three courses side by side, course n's floor under
// "Hole<n>".
class MiniGolfTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        world().scenes().Register("ForestMG", &Scenes::BuildForestMG,
                                  GolfLoader::GetPathForSceneName("ForestMG", false));
    }
    ScoreLogicPG& score() { return *gm().GetScoreLogic<ScoreLogicPG>(); }
};

TEST_F(MiniGolfTest, ABallOnAnotherCourseIsOutButOnlyNoCourseIsOutInPractice) {
    struct Case {
        GameMode mode;
        Vector3 rest;
        int course;
        bool out;
    };
    // The game is on course 0. A ball at x = 10 rests on course 1, which is out in competition but
    // not in practice; at x = 5 it lies between two courses, gives -1 and is out in both.
    const Case cases[] = {
        {GameMode::Competition, {0.0f, 0.0f, 2.0f}, 0, false},
        {GameMode::Competition, {10.0f, 0.0f, 2.0f}, 1, true},
        {GameMode::Competition, {5.0f, 0.0f, 2.0f}, -1, true},
        {GameMode::Practice, {10.0f, 0.0f, 2.0f}, 1, false},
        {GameMode::Practice, {5.0f, 0.0f, 2.0f}, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest.x);
        SCOPED_TRACE(engine::EnumName(c.mode));
        ASSERT_TRUE(StartGame(MakeGame(ScoreType::Minigolf, c.mode)));
        golftest::SetTheBallAtServeZone(*this);
        gm().OnClubHit();
        EXPECT_EQ(GameLogicMG::GetHoleIdAtPosition(c.rest), c.course);
        golftest::CourseKit::SetMasks(ball());
        ball().transform().SetPosition(c.rest + Vector3(0.0f, 0.0213f, 0.0f));
        int stops = 0;
        // Subscribed before the stop is requested so that the event cannot be missed. The checks
        // wait for it because the out-of-bounds result is settled with the stop.
        engine::Subscription stop = gameEvents().onStopBall.Subscribe([&] { ++stops; });
        ball().SetStateStop(false);
        ASSERT_TRUE(RunUntil([&] { return stops > 0; }, 100));
        EXPECT_EQ(score().currentShot.outOfBounds, c.out);
        EXPECT_EQ(ball().IsOutOfScene(), c.out);
    }
}

}  // namespace

namespace {

class GreenRecordsTest : public golftest::GameFixture {
protected:
    static constexpr const char* kHoleData = "/services/classicCompetitionsHoleData.php";
};

TEST_F(GreenRecordsTest, ATournamentGreenTakesItsHoleRecordsOrMarksThemAbsent) {
    struct Case {
        const char* reply;
        std::vector<int> perHole;
        int total;
        const char* logLine;
    };
    const int none = ScorePlayerDataStrokes::kNoRecord;
    // Strokes 2, 3 and 1 with total 6 are taken over. An empty list marks each hole with -1, while
    // a refused reply leaves the zeros; in these three cases the total is kNoRecord. The single -9
    // discards the whole reply, including the valid 2 and 1.
    const Case cases[] = {
        {R"({"status":"ok","msg":{"strokes":[2,3,1],"total":6}})", {2, 3, 1}, 6, nullptr},
        {R"({"status":"ok","msg":{"strokes":[],"total":0}})",
         {-1, -1, -1},
         none,
         "GetHoleClassicData: no records"},
        {R"({"status":"ok","msg":{"strokes":[2,-9,1],"total":0}})",
         {0, 0, 0},
         none,
         "impossible stroke count"},
        {R"({"status":"error","msg":"none"})",
         {0, 0, 0},
         none,
         "GetHoleClassicData: error receiving data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Cleared for each case, since a line left from the previous one would end the wait below
        // too early.
        log().Clear();
        // The reply must be in place before the game starts, because the start of a tournament
        // game requests the records.
        server().Script(kHoleData, golftest::LoopbackReply::Json(c.reply));
        auto game = MakeGame(ScoreType::PuttingGreen, GameMode::Tournament);
        game->tournamentId = 77;
        ASSERT_TRUE(StartGame(game));
        auto& score = *gm().GetScoreLogic<ScoreLogicPG>();
        ASSERT_TRUE(RunUntil(
            [&] {
                // The cases without records wait for their log line, as the total alone might
                // already read kNoRecord before the reply arrives.
                return c.logLine != nullptr ? log().Contains(c.logLine)
                                            : score.GetPlayerScore(0)->totalRecord == c.total;
            },
            500));
        EXPECT_EQ(score.GetPlayerScore(0)->recordPerHole, c.perHole);
        EXPECT_EQ(score.GetPlayerScore(0)->totalRecord, c.total);
    }
}

}  // namespace

namespace {

// On the game's own generated green: the serve zone is laid on the green's terrain.
class GreenDistanceTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        UseGeneratedGreen(3);
    }
};

// A distance of 3 puts the ball 2.88 from the scene's serve zone, 0.12 less. The offset runs
// diagonally, so x and z each take 2.88 divided by the square root of 2, about 2.04, with z
// negative.
TEST_F(GreenDistanceTest, AFixedDistancePuttStartsThatFarShortOfTheBallsReachDiagonally) {
    auto game = MakeGame(ScoreType::PuttingGreen, GameMode::Practice);
    game->distance = 3.0f;
    ASSERT_TRUE(StartGame(game));
    // The builder's value is the original spot; the serve zone object cannot serve as the
    // reference because it has moved along with the ball.
    const Vector3 spot = sceneBuilder().serveZone;
    const Vector3 offset = ball().transform().position() - spot;
    EXPECT_NEAR(offset.magnitude(), 2.88f, 1e-3f);
    EXPECT_NEAR(offset.x, 2.88f / std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(offset.z, -2.88f / std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(
        Vector3::Distance(serveZone().transform().position(), ball().transform().position()), 0.0f,
        1e-3f)
        << "the serve zone moves with it";
}

}  // namespace
