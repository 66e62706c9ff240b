/*
 * Raises round events by hand inside a simulated world and checks what reaches the camera, the
 * achievements store, the log and the global time scale. Prepare puts a Distance competition into
 * the managers without starting a game; a test then picks whose turn it is, with turn 0 as the
 * local seat, and calls the event methods itself. The fast-forward tests add a controller that
 * reads its pressed button from a field of the fixture, so a frame runs under a chosen button.
 * Delays are measured by counting steps of simulated time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "competition/GolfAchievements.h"
#include "competition/TournamentInfo.h"
#include "engine/core/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "platform/VRController.h"
#include "platform/VRControllerDummy.h"
#include "presentation/CameraSM.h"
#include "presentation/SoundSM.h"
#include "round/EventManager.h"
#include "round/FastForward.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GameLogicFactory.h"
#include "round/GolfManager.h"
#include "round/IGameEventListener.h"
#include "round/ScoreLogicBase.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "tests/support/FakeAchievementsDB.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

// Notes the simulated time of each call in place of moving a camera, so a test can check both how
// often and how late the reaction came.
class RecordingCameraSM : public CameraSM {
public:
    void OnNextTurn() override { calls.push_back(engine::Time::time()); }
    std::vector<float> calls;
};

// Both zone reactions throw, which shows whether the event methods that call them let the
// exception out.
class FailingZones : public SoundSM {
public:
    void OnEntersZone() override { throw std::runtime_error("no zone clip"); }
    void OnExitsZone() override { throw std::runtime_error("no zone clip"); }
};

// Buttons held as the test says.
class HeldButtons : public VRControllerDummy {
public:
    // Keeps a reference, so a later change of the caller's variable is seen at the next query.
    // That variable must outlive the controller.
    explicit HeldButtons(VRButton& held) : held_(held) {}
    using VRControllerDummy::Get;
    // One shared bit between the mask and the held button is enough. The using declaration above
    // keeps the base's other Get overloads visible, which this override would otherwise hide.
    bool Get(VRButton mask, Controller controller) override {
        return controller == Controller::Active &&
               (static_cast<std::uint32_t>(mask) & static_cast<std::uint32_t>(held_)) != 0;
    }
    // No press or release edge is reported, so what the tests start and end depends on the held
    // state alone.
    bool GetUp(VRButton, Controller) override { return false; }
    bool GetDown(VRButton, Controller) override { return false; }
    Controller GetActiveController() override { return Controller::RTouch; }

private:
    VRButton& held_;
};

class RoundEventsTest : public golftest::GameFixture {
protected:
    // The player count is set before the logic receives the game, and the logic is in place before
    // scores and turns are initialized. The turn is left for the test to choose.
    void Prepare(int players) {
        game_ = MakeGame(ScoreType::Distance, GameMode::Competition);
        game_->numPlayers = players;
        gm().gameLogic = GameLogicFactory::CreateGameLogic(ScoreType::Distance);
        gm().gameLogic->Initialize(game_);
        gm().mainMenu = false;
        gm().gameMode = GameMode::Competition;
        gm().scoreType = ScoreType::Distance;
        gm().GetScoreLogic()->Initialize();
        turns().Initialize();
    }

    std::shared_ptr<GameInfo> game_;
};

TEST_F(RoundEventsTest, OnAnotherPlayersTurnTheCameraReactsThreeSecondsLater) {
    auto& camera = Create("CameraSM").AddComponent<RecordingCameraSM>();
    events().cameraSM = &camera;
    Prepare(2);
    turns().SetCurrentPlayerTurn(1);
    const float changed = engine::Time::time();
    events().OnNextTurn();
    // The counts fit a step of 0.02 s: 149 steps make 2.98 s, just short of the delay, and two
    // more make 3.02 s.
    Step(149);
    EXPECT_TRUE(camera.calls.empty());
    Step(2);
    ASSERT_EQ(camera.calls.size(), 1u);
    // The tolerance is slightly more than one step, since the call can only land on a frame.
    EXPECT_NEAR(camera.calls[0] - changed, 3.0f, 0.021f);

    turns().SetCurrentPlayerTurn(0);
    events().OnNextTurn();
    // Twice the delay, so a late call would have shown itself; the one call counted is still the
    // first.
    Step(300);
    EXPECT_EQ(camera.calls.size(), 1u) << "never on the local turn";
}

TEST_F(RoundEventsTest, AFinishedTournamentIsComparedWithTheAchievementsTournamentTarget) {
    Prepare(1);
    auto db = std::make_shared<golftest::FakeAchievementsDB>();
    AchievementInfo finals;
    finals.id = 7;
    finals.name = "Play a final";
    // One final is only a fifth of the total, yet its progress is expected to be saved.
    finals.total = 5;
    finals.type = "Permanent";
    finals.mode = engine::EnumName(ScoreType::Distance);
    finals.trigger = engine::EnumName(EventManager::Events::OnFinishedTournament);
    finals.handler = "TournamentParams";
    finals.target = R"({"phase":"Final"})";
    db->list.rows.push_back(finals);
    db->list.numRows = 1;
    // Answers a save with the progress and custom data it was given, like a store that accepts
    // them unchanged.
    db->answer = [](const AchievementInfo& saved) {
        return AchievementStatus{saved.progress, "", saved.customData};
    };
    GolfAchievements::instance()->Initialize("tester", db);

    events().OnTournamentFinished(TournamentInfo{"Special", "Qualifying"});
    EXPECT_TRUE(db->SavedIds().empty()) << "a qualifying round is not a final";
    events().OnTournamentFinished(TournamentInfo{"Special", "Final"});
    EXPECT_EQ(db->SavedIds(), std::vector<int>{7});
}

TEST_F(RoundEventsTest, TurnAchievementsAreLocalAndGameOnesEverywhere) {
    Prepare(2);
    for (int turn : {1, 0}) {
        turns().SetCurrentPlayerTurn(turn);
        // A new store for each turn keeps the saves of turn 1 out of the list checked for turn 0.
        auto db = golftest::CountEveryTrigger(ScoreType::Distance);
        events().OnStopBall();
        events().OnFinishedTarget();
        events().OnGameFinished();
        events().OnGameResult();
        events().OnTournamentFinished(TournamentInfo{"Special", "Final"});
        using E = EventManager::Events;
        // The comparison includes order, so the triggers are listed as they were raised: five on
        // turn 0, but on turn 1 just the last three.
        std::vector<E> expected;
        if (turn == 0) {
            expected = {E::OnStopBall, E::OnFinishedTarget};
        }
        for (E e : {E::OnFinishedGame, E::OnGameResult, E::OnFinishedTournament}) {
            expected.push_back(e);
        }
        EXPECT_EQ(golftest::SavedTriggers(*db), expected) << "turn " << turn;
    }
}

TEST_F(RoundEventsTest, AFailingCommentaryZoneLeavesNoTrace) {
    events().soundSM = &Create("Zones").AddComponent<FailingZones>();
    engine::SceneObject& ball = Create("Ball collider");
    auto& collider = ball.AddComponent<engine::SphereCollider>();
    // Drops whatever the set-up logged, so that the check below sees the two zone events alone.
    log().Clear();
    events().OnTriggerNotifierEnter(nullptr, collider);
    events().OnTriggerNotifierExit(nullptr, collider);
    EXPECT_TRUE(log().entries().empty());
}

// Being a component as well as a listener places it in the scene, where the starting bus can find
// it.
class RecordingListener : public engine::Component, public IGameEventListener {
public:
    void InitializeEvents() override { ++initialized; }
    int initialized = 0;
};

TEST_F(RoundEventsTest, ListenersOfTheSceneSubscribeWhenTheEventsStart) {
    auto& listener = Create("Listener").AddComponent<RecordingListener>();
    auto& events = Create("MoreEvents").AddComponent<GameEvents>();
    Step();
    EXPECT_EQ(listener.initialized, 0) << "a second bus removes itself before it starts";
    // Start is called by hand on the fixture's own bus, and this is what takes the listener's
    // count from 0 to 1.
    gameEvents().Start();
    EXPECT_EQ(listener.initialized, 1);
    (void)events;
}

class FastForwardTest : public RoundEventsTest {
protected:
    void SetUp() override {
        RoundEventsTest::SetUp();
        VRController::SetImpl(std::make_unique<HeldButtons>(held_));
        fast_ = FastForward::instance();
        fast_->fastForwardIcon = &Create("Icon");
        fast_->fastForwardIcon->SetActive(false);
        Prepare(1);
        // The ball counts as in flight from here on; a stopped ball would end the fast forward.
        ball().data.state = BallStateBaseState::Hit;
    }
    // The button stays down after the call, until the next Hold. The single step gives the game
    // one frame in which to notice it.
    void Hold(VRButton button) {
        held_ = button;
        Step();
    }
    bool IconShown() const { return fast_->fastForwardIcon->activeSelf(); }

    VRButton held_ = VRButton::None;
    FastForward* fast_ = nullptr;
};

TEST_F(FastForwardTest, HoldingTheActivatorSpeedsUpTheFlight) {
    Hold(VRButton::One);
    EXPECT_EQ(engine::Time::timeScale(), 2.5f);
    EXPECT_TRUE(IconShown());
    Hold(VRButton::None);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "released: normal speed at once";
    EXPECT_FALSE(IconShown());
    Hold(VRButton::Three);
    EXPECT_EQ(engine::Time::timeScale(), 2.5f);
}

TEST_F(FastForwardTest, TheBallComingToRestEndsItWhileTheButtonIsHeld) {
    Hold(VRButton::One);
    // The second Hold keeps the same button down, so the ball's state is the only thing that
    // changed.
    ball().data.state = BallStateBaseState::Stop;
    Hold(VRButton::One);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(fast_->fastEnabled);
}

TEST_F(FastForwardTest, NothingHappensInTheMenuOrWhilePaused) {
    gm().mainMenu = true;
    Hold(VRButton::One);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The menu flag is cleared first, so that the pause alone has to block the button.
    gm().mainMenu = false;
    gm().paused = true;
    Hold(VRButton::One);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(FastForwardTest, APauseOrANewTurnEndsARunningFastForward) {
    Hold(VRButton::One);
    gm().SetPause(true);
    // No step lies between the pause and this check: normal speed must be back when SetPause
    // returns. The same holds for InvokeNextTurn below.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    gm().SetPause(false);
    Hold(VRButton::One);
    ASSERT_EQ(engine::Time::timeScale(), 2.5f);
    gameEvents().InvokeNextTurn();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(FastForwardTest, AnotherPlayersTimeScaleIsKeptToTheGamesOwnRange) {
    struct Case {
        float received;
        float applied;
        bool icon;
    };
    // Up to 1.01 the scale is applied but doesn't count as fast forward; 1.02 does. 1000 is cut to
    // 2.5, while zero, negative and non-finite values fall back to 1. The cases share one object,
    // so the zero after 2.5 also shows a running fast forward being switched off.
    const Case cases[] = {
        {1.01f, 1.01f, false},
        {1.02f, 1.02f, true},
        {2.5f, 2.5f, true},
        {0.0f, 1.0f, false},
        {-4.0f, 1.0f, false},
        {1000.0f, 2.5f, true},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, false},
        {std::numeric_limits<float>::infinity(), 1.0f, false},
    };
    for (const Case& c : cases) {
        fast_->SetTimeScaleFromRemote(c.received);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.applied) << c.received;
        EXPECT_EQ(IconShown(), c.icon) << c.received;
        EXPECT_EQ(fast_->fastEnabled, c.icon) << c.received;
    }
}

}  // namespace
