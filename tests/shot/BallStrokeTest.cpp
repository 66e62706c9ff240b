/*
 * Drives the played ball through its wait, placed, hit and stopped states and checks what the
 * round hears of it, and when. A typical test starts a game, brings the ball into play with
 * PlaceAndHit, ends the stroke with SetStateStop and lets time pass with Step. The subscription
 * made in SetUp counts the round's stop events in stopCount, which the tests compare before and
 * after those steps. SetStateStop takes false for a stop decided on this device and true for one
 * that came over the network.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "kits/CourseKit.h"
#include "online/BallRemoteController.h"
#include "round/GameCodes.h"
#include "round/GameEvents.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/BallStopperRoughPG.h"
#include "tests/support/ClubAim.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RealtimeKit.h"

namespace {

using namespace Tarsel;
using engine::Vector3;
using State = BallStateBase::State;

// The played ball's stroke cycle inside a running game: what reaches the round, and when.
class BallStroke : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        stops_ = GameEvents::instance()->onStopBall.Subscribe([this] { ++stopCount; });
    }
    void Start(ScoreType type = ScoreType::Distance) {
        // A failed ASSERT leaves only this helper, so the calling test carries on with its own
        // checks.
        ASSERT_TRUE(StartGame(MakeGame(type, GameMode::Competition)));
    }
    void PlaceAndHit() {
        // The club is aimed before SetTheBall, and the ball must be placed before the manager
        // passes the hit on. The two asserts show which of the steps failed.
        golftest::AimClubAtServeZone(*this);
        ballSetter().SetTheBall(false);
        ASSERT_TRUE(ball().IsPlaced());
        gm().OnClubHit();
        ASSERT_TRUE(ball().IsHit());
    }
    // Another player of an online room is on turn: this device does not control the ball.
    void WatchOnlineOpponent() {
        // The mode is changed on the running game. Local turn 0 against current turn 1 is what
        // takes control away from this device.
        gm().gameMode = GameMode::Online;
        turns().SetLocalPlayerTurn(0);
        turns().SetCurrentPlayerTurn(1);
        ASSERT_FALSE(turns().HasLocalControl());
    }

    engine::Subscription stops_;
    // Stop events received so far; a test with several strokes sets it back to zero itself.
    int stopCount = 0;
};

TEST_F(BallStroke, ALocalStopIsReportedOnceOneSecondLaterWhileTheSetterWaits) {
    Start();
    engine::SceneObject& wrist = Create("WristMessage");
    gm().wristMessage = &wrist;
    PlaceAndHit();
    ball().SetStateStop(false);
    // The flag is already set while the event is still to come: it marks the stop as taken up, not
    // as delivered.
    EXPECT_TRUE(ball().data.stopNotified);
    EXPECT_TRUE(ballSetter().afterStopWait);
    EXPECT_TRUE(wrist.activeSelf());
    // At 0.02 s a step, 49 steps are 0.98 s and two more make 1.02 s, so the two checks lie just
    // either side of the one-second delay.
    Step(49);
    EXPECT_EQ(stopCount, 0);
    Step(2);
    EXPECT_EQ(stopCount, 1);
    EXPECT_FALSE(ballSetter().afterStopWait);
    EXPECT_FALSE(wrist.activeSelf());
    // A second stop of the same stroke must not start another report, even after 2 s.
    ball().SetStateStop(false);
    Step(100);
    EXPECT_EQ(stopCount, 1);
}

TEST_F(BallStroke, ARemoteStopIsReportedAtOnceOnTheSideWithoutControl) {
    Start();
    PlaceAndHit();
    WatchOnlineOpponent();
    ball().SetStateStop(false);
    EXPECT_TRUE(ball().IsHit()) << "this side does not decide the other player's stop";
    // No Step lies between this call and the count, so the event has to be raised within
    // SetStateStop itself.
    ball().SetStateStop(true);
    EXPECT_TRUE(ball().IsStopped());
    EXPECT_EQ(stopCount, 1) << "no delay for a stop from the network";
    EXPECT_FALSE(ballSetter().afterStopWait);
}

TEST_F(BallStroke, AResetBeforeTheReportDropsIt) {
    struct Case {
        const char* reset;
        void (*apply)(BallState&);
    };
    const Case cases[] = {
        {"wait", [](BallState& b) { b.SetStateWait(); }},
        {"place", [](BallState& b) { b.OnPlaceBall(); }},
        {"new game", [](BallState& b) { b.Initialize(); }},
    };
    Start();
    for (const Case& c : cases) {
        // Puts the round back to waiting so that the next case can place and hit again; the
        // counter restarts with it.
        gm().OnWaitBall();
        stopCount = 0;
        PlaceAndHit();
        ball().SetStateStop(false);
        // 25 steps are 0.5 s, halfway through the delay, so the report is still pending when the
        // reset comes.
        Step(25);
        c.apply(ball());
        EXPECT_FALSE(ballSetter().afterStopWait) << c.reset;
        // Another 2 s, well past the moment at which the report was due.
        Step(100);
        EXPECT_EQ(stopCount, 0) << c.reset << ": the old stroke is not scored";
    }
}

TEST_F(BallStroke, APlacedBallIsStoppedWithoutAReportUnlessItFellIntoACup) {
    Start();
    golftest::CourseKit kit;
    golftest::CourseKit::SetMasks(ball());
    golftest::AimClubAtServeZone(*this);
    ballSetter().SetTheBall(false);
    // The ball was placed but never hit, so this stop ends no stroke and must stay unreported.
    ball().SetStateStop(false);
    Step(60);
    EXPECT_TRUE(ball().IsStopped());
    EXPECT_EQ(stopCount, 0);

    gm().OnWaitBall();
    const Vector3 spot(30, 0, 0);
    golftest::CourseKit::CupCollider(spot, 4);
    golftest::AimClubAtServeZone(*this);
    ballSetter().SetTheBall(false);
    // The height is about one ball radius above the spot, so the ball rests on it. No Step runs
    // before IsAtHole is checked, so the cup must be found without waiting for a physics frame.
    ball().transform().SetPosition(spot + Vector3(0, 0.0213f, 0));
    ball().SetStateStop(false);
    EXPECT_TRUE(ball().IsAtHole());
    Step(60);
    EXPECT_EQ(stopCount, 1);
}

TEST_F(BallStroke, ABallInACupCannotBeHit) {
    Start();
    golftest::AimClubAtServeZone(*this);
    ballSetter().SetTheBall(false);
    ball().data.atHole = true;
    // Calls the ball directly instead of going through the manager, so the refusal has to come
    // from the ball's own state.
    ball().OnClubHit();
    EXPECT_TRUE(ball().IsPlaced());
    EXPECT_TRUE(ball().IsAtHole());
}

TEST_F(BallStroke, ASampleBallReportsToItsCallbackOnly) {
    Start();
    engine::SceneObject& object = Create("Sample");
    auto& sample = object.AddComponent<BallState>();
    sample.isSample = true;
    std::vector<BallState*> stopped;
    sample.onStopBall = [&stopped](BallState& b) { stopped.push_back(&b); };
    sample.OnPlaceBall();
    sample.OnClubHit();
    sample.SetStateStop(false);
    // Compared before a Step has run: the callback comes during the stop, exactly once and with
    // the sample itself. The 60 steps that follow outlast the round's one-second delay.
    EXPECT_EQ(stopped, std::vector<BallState*>{&sample});
    Step(60);
    EXPECT_EQ(stopCount, 0);
    EXPECT_FALSE(ballSetter().afterStopWait);
}

TEST_F(BallStroke, TheGreenSpeedToolsBallNeverReports) {
    Start();
    ball().stimpmeterMode = true;
    PlaceAndHit();
    // Without control a local stop would normally leave the ball in its hit state; the tool's mode
    // has to override that.
    WatchOnlineOpponent();
    ball().SetStateStop(false);
    EXPECT_TRUE(ball().IsStopped()) << "the tool's ball stops on any side";
    Step(60);
    EXPECT_EQ(stopCount, 0);
}

TEST_F(BallStroke, OnlineTheControllingSideTellsEveryStateChange) {
    Start();
    auto& remote = ball().gameObject().AddComponent<BallRemoteController>();
    ball().remoteController = &remote;
    engine::RealtimeHub hub;
    auto& client = engine::RealtimeClient::Of(world());
    client.UseHub(hub);
    client.nickName = "Local";
    ASSERT_TRUE(client.Connect());
    // The steps between connecting, creating the room and joining it give the client frames in
    // which to handle each request.
    Step(2);
    ASSERT_TRUE(client.CreateRoom("Room_ball", {}));
    Step(2);
    ASSERT_TRUE(client.InRoom());
    golftest::RealtimeObserver other(hub);
    ASSERT_TRUE(other.ConnectNow());
    ASSERT_TRUE(other.Enter("Room_ball"));
    Step(2);

    PlaceAndHit();
    ball().SetStateStop(false);
    Step(60);
    other.Service();
    // Both sides are already in the room here, so it is the game mode and not a lacking connection
    // that keeps this stroke unsent.
    EXPECT_TRUE(other.events.empty()) << "offline nothing is sent";

    gm().gameMode = GameMode::Online;
    // These four calls must give four events in the same order, which the list at the end
    // compares.
    ball().SetStateWait();
    ball().OnPlaceBall();
    ball().OnClubHit();
    ball().SetStateStop(false);
    Step(60);
    other.Service();
    std::vector<State> states;
    for (const auto& event : other.events) {
        EXPECT_EQ(event.code, BallRemoteController::eventUpdateBall);
        EXPECT_EQ(event.sender, client.LocalActorNumber()) << "the service names the sender";
        const engine::NetValue::Array* record = event.payload.TryArray();
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(record->size(), 25u);
        // Field 0 of the record carries the state as a 32-bit integer, and field 1 the flag for a
        // delayed stop. The size check above keeps both indexes in range.
        states.push_back(static_cast<State>(*(*record)[0].TryGet<std::int32_t>()));
        EXPECT_EQ((*record)[1], engine::NetValue(false)) << "never delayed";
    }
    EXPECT_EQ(states, (std::vector<State>{State::Wait, State::Placed, State::Hit, State::Stop}));
}

TEST_F(BallStroke, ANewGameWaitsAndTheRoughBrakeIsOnlyForThePuttingGreen) {
    // The played ball's own putting-green brake.
    auto* found = ball().gameObject().GetComponent<BallStopperRoughPG>();
    ASSERT_NE(found, nullptr);
    auto& brake = *found;
    Start(ScoreType::PuttingGreen);
    EXPECT_TRUE(ball().IsWait());
    EXPECT_FALSE(ball().gameObject().activeSelf());
    EXPECT_TRUE(brake.enabled());
    gm().scoreType = ScoreType::Distance;
    // Initialize chooses the brake by the score type, so the type has to be set before the call.
    ball().Initialize();
    EXPECT_FALSE(brake.enabled());
}

TEST_F(BallStroke, WithThePutterANewGameClearsTheCup) {
    Start();
    gm().clubType = ClubType::Putt;
    ball().data.atHole = true;
    ball().data.atBunker = true;
    ball().data.outOfScene = true;
    ball().Initialize();
    EXPECT_FALSE(ball().IsAtHole());
    EXPECT_FALSE(ball().IsAtBunker());
    EXPECT_FALSE(ball().IsOutOfScene());
    // With the other lies cleared the ball counts as lying on grass.
    EXPECT_TRUE(ball().IsAtGrass());
    ball().InitializePutt(true);
    EXPECT_TRUE(ball().IsStopped());
}

TEST_F(BallStroke, TheHitPositionIsTakenOnlyFromAStoppedBall) {
    Start();
    golftest::AimClubAtServeZone(*this);
    ballSetter().SetTheBall(false);
    ball().transform().SetPosition(Vector3(1, 0, 2));
    ball().SaveHitPosition();
    EXPECT_FALSE(ball().HitPositionIsValid()) << "placed, not yet stopped";
    ball().SetStateStop(false);
    // Set again because a stop can move the ball onto the ground below it, while the comparison
    // further down wants exactly these coordinates.
    ball().transform().SetPosition(Vector3(1, 0, 2));
    ball().SaveHitPosition();
    EXPECT_TRUE(ball().HitPositionIsValid());
    EXPECT_EQ(ball().GetHitPosition(), Vector3(1, 0, 2));
    // Placing the ball for a new stroke discards the saved position.
    ball().OnPlaceBall();
    EXPECT_FALSE(ball().HitPositionIsValid());
}

TEST_F(BallStroke, TheGameStateLogNamesTheStrokesEvents) {
    Start();
    ball().logState = true;
    PlaceAndHit();
    ball().SetStateStop(false);
    // Runs past the one-second delay, so the delayed report has gone out before the log is
    // searched.
    Step(60);
    EXPECT_TRUE(log().Contains("ballEvent: OnClubHit\n   nick:Tester(0)\n   gross:"));
    EXPECT_TRUE(log().Contains("ballEvent: OnStopBall(pre)"));
    EXPECT_TRUE(log().Contains("ballEvent: OnStopBall(post)"));
    EXPECT_TRUE(log().Contains("\n   state:Stop\n"));
}

}  // namespace
