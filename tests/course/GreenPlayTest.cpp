/*
 * Plays putts with the ball's real physics body on a generated green, first with the green alone
 * and then in a whole game. The first fixture fixes the hole cells, so the cups lie at known
 * places; the second starts games through the round manager, with cups drawn anew. A stroke
 * follows one order throughout: let the ball come to rest, report the club hit, give the body a
 * velocity, then run until the ball stops. The tests then read where it lies and what the ball and
 * the game report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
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
#include "kits/ShotRig.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/SceneInitializer.h"
#include "round/ScoreLogicPG.h"
#include "scenes/ForestScenes.h"
#include "scenes/PuttingGreen.h"
#include "scenes/SceneParts.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "tests/support/ClubAim.h"
#include "tests/support/GameFixture.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Vector3;
using namespace Tarsel;

// Rolls the ball from where it lies towards `cup` as a putt of that speed would.
void Putt(BallState& ball, const Vector3& cup, float speed) {
    const Vector3 from = ball.transform().position();
    // Height is left out so that the ball is pushed along the green and not down at the cup. The
    // velocity bypasses the club, so callers report the hit beforehand.
    Vector3 line(cup.x - from.x, 0.0f, cup.z - from.z);
    ball.RigidBody()->SetVelocity(line.normalized() * speed);
}

// The green scene's green with the ball of the ball tests resting on it.
class GreenPuttTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        SceneInitializer& initializer = Scenes::AddSceneInitializer(scene());
        green_ = Scenes::AddPuttingGreen(scene(), initializer, Vector3::zero());
        // Switched off before the first frame, so that the layout tests rely on is the one from
        // GenerateFlat.
        green_.terrain->randomize = false;
        rig_ = std::make_unique<golftest::ShotRig>(ClubId::Putt, false);
        Step();
    }
    // A flat green with these hole cells.
    void GenerateFlat(std::vector<TerrainCell> cells) {
        ProceduralTerrain& terrain = *green_.terrain;
        terrain.randomOrigin = false;
        terrain.randomHoles = false;
        terrain.preset = 0;
        // The count is taken before the next line moves the list away.
        terrain.maxHoles = static_cast<int>(cells.size());
        terrain.holesPositions = std::move(cells);
        // A fatal assertion needs a void function, and on failure it leaves this helper, not the
        // calling test.
        ASSERT_TRUE(terrain.Generate());
    }
    Scenes::PuttingGreen green_;
    std::unique_ptr<golftest::ShotRig> rig_;
};

TEST_F(GreenPuttTest, APuttOnTheGeneratedGreenDropsIntoItsCupAndIsReportedHoled) {
    // Cell (12, 8) puts the cup at x = 0, z = 4, straight ahead of a ball at z = 2. The second
    // hole makes the reported id meaningful, as there is another cup to tell apart.
    GenerateFlat({{12, 8}, {6, 16}});
    Hole& target = *green_.holes->GetHole(0);
    const Vector3 cup = target.transform().position();
    ASSERT_NEAR(cup.x, 0.0f, 1e-4f);
    ASSERT_NEAR(cup.z, 4.0f, 1e-4f);

    rig_->RestBallAt(Vector3(0.0f, 0.03f, 2.0f));
    Step(10);
    EXPECT_TRUE(rig_->ball->IsAtGreen()) << "the ball lies on the green";
    rig_->ball->OnClubHit();
    Putt(*rig_->ball, cup, 1.5f);
    float flagHeight = 0.0f;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition also records the flag's highest point while the ball rolls, because by
            // the time the ball stops the flag may have sunk again.
            flagHeight =
                std::max(flagHeight, target.flag->flagContainer->transform().localPosition().y);
            return rig_->ball->IsStopped();
        },
        1000))
        << "the putt stops";
    EXPECT_LT(rig_->ball->transform().position().y, -0.05f) << "down in the cup";
    EXPECT_TRUE(rig_->ball->IsAtHole());
    EXPECT_EQ(rig_->ball->data.holeId, 0) << "the cup of hole 0";
    EXPECT_GT(flagHeight, 0.0f) << "its flag rose as the ball came in";
}

TEST_F(GreenPuttTest, APuttShortOfTheCupStaysOnTheGreenNotHoled) {
    GenerateFlat({{12, 8}});
    const Vector3 cup = green_.holes->GetHole(0)->transform().position();
    rig_->RestBallAt(Vector3(0.0f, 0.03f, 1.0f));
    Step(10);
    rig_->ball->OnClubHit();
    // There are 3 m to go at 0.8 m/s, against 2 m at 1.5 m/s in the test above, so the roll ends
    // before the cup.
    Putt(*rig_->ball, cup, 0.8f);
    ASSERT_TRUE(RunUntil([&] { return rig_->ball->IsStopped(); }, 1000));
    EXPECT_FALSE(rig_->ball->IsAtHole());
    EXPECT_GT(rig_->ball->transform().position().y, 0.0f);
    EXPECT_LT(rig_->ball->transform().position().z, cup.z);
}

// A putting-green game in the game's own green scene, played with the ball's body.
class GreenGameTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, and the green is chosen before a test calls StartGame,
        // which brings up the scene that generates it.
        GameFixture::SetUp();
        // The menus' choice: a flat green of two holes.
        UseGeneratedGreen(2);
    }
    golftest::CourseKit kit_;
};

TEST_F(GreenGameTest, APuttingGreenGameOnTheGeneratedGreenPlaysToItsFinish) {
    auto game = MakeGame(ScoreType::PuttingGreen, GameMode::Competition);
    game->numHoles = 2;
    ASSERT_TRUE(StartGame(game));
    ASSERT_TRUE(gm().proceduralTerrain);
    ProceduralTerrain& terrain = *gm().proceduralTerrain;
    ASSERT_NE(terrain.mesh(), nullptr) << "the scene generated its green";
    EXPECT_EQ(terrain.holesPositions.size(), 2u);
    // The message is evaluated when the check fails, so front() is read while the list has an
    // entry.
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();

    std::vector<Vector3> played;
    // Six strokes are a ceiling: two putts are enough, and if they miss, the loop still ends and
    // the checks below fail.
    for (int stroke = 0; stroke < 6 && !gm().IsFinished(); ++stroke) {
        ASSERT_TRUE(gm().hole) << "a hole to play";
        // Read anew for each stroke, since the main action at the end of the loop moves the game
        // to another hole.
        const Vector3 cup = gm().hole->transform().position();
        played.push_back(cup);
        // The ball is set 0.6 m short of the cup and putted in.
        const Vector3 spot(cup.x, 0.0f, cup.z - 0.6f);
        ballSetter().transform().SetPosition(spot);
        golftest::SetTheBallAt(*this, spot);
        ASSERT_TRUE(RunUntil([&] { return ball().IsStopped(); }, 200)) << "set on the green";
        // Comes before the push, so that the ball is already in its hit state when it starts to
        // roll.
        gm().OnClubHit();
        ASSERT_TRUE(ball().IsHit());
        Putt(ball(), cup, 1.4f);
        ASSERT_TRUE(RunUntil([&] { return ball().IsStopped(); }, 1000))
            << "stroke " << stroke << ": the ball at " << ball().transform().position().x << ", "
            << ball().transform().position().y << ", " << ball().transform().position().z
            << " state " << static_cast<int>(ball().data.state) << " v "
            << ball().RigidBody()->velocity().magnitude();
        EXPECT_TRUE(ball().IsAtHole())
            << "stroke " << stroke << ": the ball at " << ball().transform().position().x << ", "
            << ball().transform().position().y << ", " << ball().transform().position().z
            << ", the cup at " << cup.x << ", " << cup.y << ", " << cup.z;
        Step(60);
        // The player's main action takes the game on to the next hole.
        gm().OnMainAction(false);
        Step(60);
    }
    EXPECT_TRUE(gm().IsFinished());
    EXPECT_EQ(played.size(), 2u) << "one putt a hole";
    auto* holes = engine::FindObjectOfType<PGHoleManager>();
    ASSERT_NE(holes, nullptr);
    EXPECT_EQ(played.front(), holes->GetHole(0)->transform().position())
        << "the first hole is the generated green's first cup";
    // Two putts were played in all, so a count of 1 is not the total for the game but that of the
    // last hole.
    EXPECT_EQ(gm().GetScoreLogic()->GetShotNum(), 1);
}

TEST_F(GreenGameTest, EveryGeneratedCupKeepsTheGreensBorderClear) {
    // The cups are drawn anew for each game; a cup in a border cell lies half a metre from the
    // rough, where a ball set short of it is off the green. Enough draws to meet that border.
    constexpr int kGames = 8;
    constexpr int kHoles = 4;
    const int margin = Scenes::PuttingGreen::kTerrainMargin;
    for (int game = 0; game < kGames; ++game) {
        SCOPED_TRACE(game);
        // Replaces the choice of two holes made in SetUp, and has to come before StartGame.
        UseGeneratedGreen(kHoles);
        auto info = MakeGame(ScoreType::PuttingGreen, GameMode::Practice);
        info->numHoles = kHoles;
        ASSERT_TRUE(StartGame(info));
        ASSERT_TRUE(gm().proceduralTerrain);
        const ProceduralTerrain& terrain = *gm().proceduralTerrain;
        ASSERT_EQ(terrain.holesPositions.size(), static_cast<std::size_t>(kHoles));
        for (const TerrainCell& cell : terrain.holesPositions) {
            SCOPED_TRACE(std::to_string(cell.x) + ", " + std::to_string(cell.y));
            EXPECT_GE(cell.x, margin);
            EXPECT_GE(cell.y, margin);
            // The far side is one cell tighter than the near side: with a size of 24 and a margin
            // of 2, x could run from 2 to 20.
            EXPECT_LT(cell.x, terrain.size.x - margin - 1);
            EXPECT_LT(cell.y, terrain.size.y - margin - 1);
        }
    }
}

TEST_F(GreenGameTest, APuttRunOffTheGreenEndsItsStrokeOnTheRough) {
    auto game = MakeGame(ScoreType::PuttingGreen, GameMode::Competition);
    game->numHoles = 2;
    ASSERT_TRUE(StartGame(game));
    const Vector3 cup = gm().hole->transform().position();
    const ProceduralTerrain& terrain = *gm().proceduralTerrain;
    // Set a little inside the near edge (the cups are drawn anew each game), in line with the cup.
    golftest::SetTheBallAt(*this, Vector3(cup.x, 0.0f, terrain.transform().position().z + 1.5f));
    ASSERT_TRUE(RunUntil([&] { return ball().IsStopped(); }, 200)) << "set on the green";
    ASSERT_TRUE(ball().IsAtGreen());
    int stops = 0;
    // Subscribed once the ball is at rest, so a stop raised while it was being set is not counted.
    // The callback writes to a local counter, so the handle is kept in the same scope.
    engine::Subscription stop = gameEvents().onStopBall.Subscribe([&] { ++stops; });
    gm().OnClubHit();
    // Hard away from the cup, over the green's near edge and into the rough band.
    ball().RigidBody()->SetVelocity(Vector3(0.0f, 0.0f, -6.0f));
    ASSERT_TRUE(RunUntil([&] { return ball().IsStopped(); }, 1500))
        << "the ball at " << ball().transform().position().z << " v "
        << ball().RigidBody()->velocity().magnitude();
    EXPECT_LT(ball().transform().position().z, terrain.transform().position().z)
        << "beyond the green's edge";
    EXPECT_FALSE(ball().IsAtGreen());
    EXPECT_FALSE(ball().IsAtHole());
    // The event may come some frames after the ball counts as stopped, hence a second wait.
    EXPECT_TRUE(RunUntil([&] { return stops > 0; }, 200)) << "the game hears of its stop";
}

}  // namespace
