/*
 * Plays a shot with cameras and commentary that throw at each step, to check that presentation
 * errors never stop a round. The fixture installs the throwing components before the game starts.
 * Every failure must end up in the log under its step name while the ball state, the turn and the
 * stroke count go on as usual.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "presentation/CameraManager.h"
#include "presentation/SoundSM.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicBase.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "tests/support/ClubAim.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

// Each override throws its own text, so a log line shows which step failed and that the
// exception's message was kept.
class BrokenCameras : public CameraManager {
public:
    void OnGameStarted() override { throw std::runtime_error("lens cap on"); }
    void OnPlaceBall() override { throw std::runtime_error("no tripod"); }
    void OnHitBall() override { throw std::runtime_error("out of focus"); }
    void OnStopBall() override { throw std::runtime_error("battery flat"); }
    void OnWaitBall() override { throw std::runtime_error("shutter jammed"); }
    void OnNextTurn() override { throw std::runtime_error("tally off"); }
};

class SilentCommentary : public SoundSM {
public:
    void OnGameStarted() override { throw std::runtime_error("narrator missing"); }
    void OnClubHit() override { throw std::runtime_error("mic off"); }
};

class GuardedCallTest : public golftest::GameFixture {
protected:
    // The component is added to the object passed in, which keeps it; the returned pointer does
    // not own it.
    CameraManager* ReplaceCameraManager(engine::SceneObject& object) override {
        return &object.AddComponent<BrokenCameras>();
    }
    SoundSM* ReplaceSoundSM(engine::SceneObject& object) override {
        return &object.AddComponent<SilentCommentary>();
    }
};

TEST_F(GuardedCallTest, AFailingCameraIsLoggedWithItsStepAndTheRoundGoesOn) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Distance, GameMode::Competition)))
        << "the game still reaches its first turn";
    EXPECT_TRUE(log().ContainsExactly("OnGameStarted. Camera error: lens cap on"));
    EXPECT_TRUE(log().ContainsExactly("OnGameStarted. Comments error: narrator missing"));
    EXPECT_TRUE(log().ContainsExactly("OnNextTurn. Camera error: tally off"));

    golftest::SetTheBallAtServeZone(*this);
    ASSERT_TRUE(ball().IsPlaced()) << "the place step went on past the camera";
    EXPECT_TRUE(log().ContainsExactly("OnPlaceBall. Camera error: no tripod"));

    gm().OnClubHit();
    EXPECT_TRUE(ball().IsHit());
    EXPECT_TRUE(log().ContainsExactly("OnHitBall. Camera error: out of focus"));
    EXPECT_TRUE(log().ContainsExactly("OnHitBall. Comments error: mic off"));
    // The count is read after both the camera and the commentary threw in the hit step, so neither
    // failure may skip the scoring.
    EXPECT_EQ(gm().GetScoreLogic()->GetShotNum(), 1) << "the stroke was counted";

    ball().SetStateStop(false);
    Step(60);  // the stop is reported 1 s later
    EXPECT_TRUE(log().ContainsExactly("OnStopBall. Camera error: battery flat"));

    // The throw in the wait step must not leave the ball half picked up; setting it again
    // afterwards proves that the state change was completed.
    ballSetter().SetTheBall(false);  // the stopped ball is picked up again
    EXPECT_TRUE(log().ContainsExactly("OnWaitBall. Camera error: shutter jammed"));
    golftest::SetTheBallAtServeZone(*this);  // and set again by the next pull
    EXPECT_TRUE(ball().IsPlaced());
}

}  // namespace
