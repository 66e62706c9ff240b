/*
 * Checks the ball's state record and the round services around it in a started distance game. Most
 * stroke tests follow one order: aim a club at the serve zone, set the ball, hit it, then ask for
 * a stop and count what reaches the round through the stop event. The other tests write the
 * record, the hole or the settings directly and read the queries back, so they need no stroke.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "account/ClubSelector.h"
#include "core/SystemConfig.h"
#include "core/UnitSystem.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "online/OnlineManager.h"
#include "round/GameEvents.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/PhysicsManager.h"
#include "shot/ServeZone.h"
#include "shot/Swing.h"
#include "shot/WeatherManager.h"
#include "tests/support/ClubAim.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

class BallStateTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Subscribed before the game starts, so a stop reported during the start would be counted
        // as well.
        stops_ = GameEvents::instance()->onStopBall.Subscribe([this] { ++stopCount; });
        ASSERT_TRUE(StartGame(MakeGame(ScoreType::Distance, GameMode::Competition)));
    }
    engine::Subscription stops_;
    int stopCount = 0;
};

TEST_F(BallStateTest, ANewBallWaitsOnTheFairwayInNoCup) {
    const BallData data;
    EXPECT_EQ(data.state, BallStateBaseState::Wait);
    EXPECT_TRUE(data.atGrass);
    // -1 stands for no cup; a holed ball carries the cup's own number.
    EXPECT_EQ(data.holeId, -1);
}

TEST_F(BallStateTest, AStrokesStopIsReportedToTheRoundOneSecondLater) {
    golftest::AimClubAtServeZone(*this);
    ballSetter().SetTheBall(false);
    // The hit is what makes the later stop reportable: a ball that was only placed can stop
    // without the round hearing of it.
    gm().OnClubHit();
    ball().SetStateStop(false);
    EXPECT_TRUE(ball().IsStopped());
    Step(49);  // 0.98 s
    EXPECT_EQ(stopCount, 0);
    // 51 steps in all make 1.02 s, just past the delay, so the two checks enclose the one-second
    // mark from both sides.
    Step(2);
    EXPECT_EQ(stopCount, 1);

    ball().SetStateStop(false);  // already notified
    // 1.2 s is longer than the delay, so a second report would have arrived by now.
    Step(60);
    EXPECT_EQ(stopCount, 1);
}

// Placing the ball starts a new swing: the ring's count restarts and the club in hand records
// its face at address.
TEST_F(BallStateTest, PlacingTheBallRestartsTheRingAndRecordsTheSelectedClubsAddress) {
    // A club that is not in hand. Its time must still be 0 at the end, which shows that placing
    // the ball addresses the selected club alone.
    Club& other = Create("OtherClub").AddComponent<Club>();
    // Moves the clock on, so that a recorded time can be told from a field still at its initial 0.
    Step(10);
    // A leftover count from an earlier swing; without it the check for 0 below could pass with no
    // reset at all.
    gm().swing->checkedSteps = 12.0f;
    Club& club = golftest::AimClubAtServeZone(*this);
    ASSERT_EQ(gm().clubSelector->GetSelectedClub(), &club);
    ballSetter().SetTheBall(false);
    ASSERT_FALSE(ball().IsWait());
    EXPECT_EQ(gm().swing->checkedSteps, 0.0f);
    EXPECT_FLOAT_EQ(gm().swing->maxBonusTime, engine::Time::time());
    EXPECT_FLOAT_EQ(club.backSwingTime, engine::Time::time());
    EXPECT_EQ(other.backSwingTime, 0.0f);
}

TEST_F(BallStateTest, AStopFromTheSideWithoutControlIsIgnored) {
    golftest::AimClubAtServeZone(*this);
    ballSetter().SetTheBall(false);
    gm().OnClubHit();
    ball().SetStateStop(true);  // offline this device controls the ball
    EXPECT_TRUE(ball().IsHit());
}

TEST_F(BallStateTest, APlacedBallStoppedOnTheGroundIsNotReported) {
    golftest::AimClubAtServeZone(*this);
    ballSetter().SetTheBall(false);
    ball().SetStateStop(false);
    // Waits past the one-second delay; a check right after the stop would pass even if a report
    // were on its way.
    Step(60);
    EXPECT_TRUE(ball().IsStopped());
    EXPECT_EQ(stopCount, 0);
}

TEST_F(BallStateTest, OutLiesAndTheirQueries) {
    ball().data.atPond = true;
    EXPECT_TRUE(ball().IsOut());
    EXPECT_TRUE(ball().IsOutOfCourse());
    EXPECT_FALSE(ball().IsOutOfScene());
    // Cleared first, so that the second half tests the scene flag alone. A ball out of the scene
    // counts as out, but the out-of-course query does not include it.
    ball().data.atPond = false;
    ball().data.outOfScene = true;
    EXPECT_TRUE(ball().IsOut());
    EXPECT_FALSE(ball().IsOutOfCourse());
}

TEST_F(BallStateTest, DistancesToTheHoleAndFromTheHit) {
    EXPECT_EQ(ball().GetDistanceHole(false), -1.0f) << "an open range has no main hole";
    engine::SceneObject& hole = Create("MainHole");
    // The hole is 5 m away along the ground (3 and 4) and also 5 m higher. A distance in space
    // would be 7.07 m, so the result shows that height is ignored. The cup radius of 0.055 m is
    // then taken off.
    hole.transform().SetPosition(engine::Vector3(3.0f, 5.0f, 4.0f));
    gm().hole = &hole;
    ball().transform().SetPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(ball().GetDistanceHole(false), 5.0f - 0.055f, 1e-5f) << "horizontal";
    // Now 0.02 m from the centre: 0.02 - 0.055 would be negative, and the distance is held at 0.
    // That also keeps it apart from the -1 returned when there is no hole.
    ball().transform().SetPosition(engine::Vector3(3.0f, 0.0f, 4.02f));
    EXPECT_EQ(ball().GetDistanceHole(false), 0.0f) << "inside the cup radius";
    // From z = -5.98 to 4.02 is 10 m. No cup radius comes off this distance, unlike the one to the
    // hole.
    ball().data.hitPosition = engine::Vector3(3.0f, 0.0f, -5.98f);
    EXPECT_FLOAT_EQ(ball().GetDistanceOrigin(false), 10.0f);
}

TEST_F(BallStateTest, ConvertedDistancesAreInThePlayersUnit) {
    auto& config = Create("SystemConfig").AddComponent<SystemConfig>();
    engine::SceneObject& hole = Create("MainHole");
    // The cup radius comes off before the conversion: 2.055 - 0.055 leaves a round 2 m to convert.
    hole.transform().SetPosition(engine::Vector3(0.0f, 0.0f, 2.055f));
    gm().hole = &hole;
    ball().transform().SetPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    ball().data.hitPosition = engine::Vector3(0.0f, 0.0f, -8.0f);

    config.unitSystem = DistanceUnits::Metric;
    EXPECT_NEAR(ball().GetDistanceHole(true), 2.0f, 1e-5f);
    EXPECT_NEAR(ball().GetDistanceOrigin(true), 8.0f, 1e-5f);

    config.unitSystem = DistanceUnits::US;
    EXPECT_NEAR(ball().GetDistanceHole(true), 2.0f * UnitSystem::metersToYards, 1e-5f);
    EXPECT_NEAR(ball().GetDistanceOrigin(true), 8.0f * UnitSystem::metersToYards, 1e-5f);
    EXPECT_NEAR(ball().GetDistanceHole(false), 2.0f, 1e-5f) << "unconverted stays in metres";
    EXPECT_NEAR(ball().GetDistanceOrigin(false), 8.0f, 1e-5f);
}

TEST_F(BallStateTest, SavedBallIsACopyOfTheRecord) {
    ball().data.holeId = 4;
    SavedBall saved = ball().GetSaveData();
    // Changed after the save: had the saved record shared the live one, it would now read 9.
    ball().data.holeId = 9;
    EXPECT_EQ(saved.data.holeId, 4);
    ball().SetSaveData(saved);
    EXPECT_EQ(ball().data.holeId, 4);
    EXPECT_EQ(ball().gameObject().activeSelf(), saved.active);
}

TEST_F(BallStateTest, HidingTheServeZoneEndsTheDropMode) {
    serveZone().SetModeDropTheBall();
    EXPECT_EQ(serveZone().serveMode, ServeMode::DropTheBall);
    serveZone().Hide();
    EXPECT_EQ(serveZone().serveMode, ServeMode::SetTheBall);
    EXPECT_FALSE(serveZone().IsVisible());
}

TEST_F(BallStateTest, FirstRunStoresTheDefaultFlightModel) {
    PhysicsManager* physics = PhysicsManager::instance();
    ASSERT_NE(physics, nullptr);
    EXPECT_EQ(physics->GetPhysicsVersion(), physics->defaultPhysicsVersion);
    // The fallback of -1 would show up if nothing had been stored, so this proves the default was
    // written to the preferences and not just used in memory.
    EXPECT_EQ(world().prefs().GetInt("PhysicsVersion3", -1), physics->defaultPhysicsVersion);
}

TEST_F(BallStateTest, WindPointsRightTurnedByNorthAndDirection) {
    // The range has no north of its own: the direction alone turns the wind.
    WeatherManager* weather = WeatherManager::instance();
    weather->SetWindVelocity(2.0f, 90.0f);
    EXPECT_NEAR(weather->windVelocity.x, 0.0f, 1e-5f);
    // A quarter turn moves the wind from the x axis onto the z axis at full strength. The absolute
    // value leaves open which way along z it blows.
    EXPECT_NEAR(std::fabs(weather->windVelocity.z), 2.0f, 1e-5f);
    EXPECT_NEAR(weather->windVelocity.y, 0.0f, 1e-5f);
}

}  // namespace
