#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "account/ClubSelector.h"
#include "account/Item.h"
#include "account/PlayerData.h"
#include "course/ProceduralTerrain.h"
#include "displays/PanelGreenInfo.h"
#include "displays/PlayPanel.h"
#include "displays/ScoreShotBase.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RichText.h"
#include "kits/CourseKit.h"
#include "platform/MenuManager.h"
#include "platform/ObjectSelector.h"
#include "presentation/CameraManager.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/ServeZone.h"
#include "shot/Swing.h"
#include "tests/support/ClubAim.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

// The play panel of the game's home, as the game scene builds it, driven by real rounds.
class PlayPanelTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        stopped_ = gameEvents().onStopBall.Subscribe([this] { ++stops_; });
    }

    bool Shown(const engine::Ref<engine::SceneObject>& object) const {
        return object && object->activeInHierarchy();
    }
    static bool Shown(const engine::SceneObject& object) { return object.activeInHierarchy(); }

    // The ball rests `distance` metres short of the hole (on an open range without one).
    void Rest(float distance) {
        const engine::Vector3 hole =
            gm().hole ? gm().hole->transform().position() : engine::Vector3(0.0f, 0.0f, 150.0f);
        const engine::Vector3 rest =
            hole - engine::Vector3(0.0f, 0.0f, distance + BallState::kCupRadius);
        golftest::CourseKit::SetMasks(ball());
        kit_.Ground("rough1", rest, 2.0f);
        golftest::LayBallAt(ball(), rest + engine::Vector3(0.0f, 0.0213f, 0.0f));
        const int before = stops_;
        ball().SetStateStop(false);
        ASSERT_TRUE(RunUntil([&] { return stops_ > before; }, 100));
    }

    // The ball put at `distance` from the hole (the cup's edge) as the panel reads it: exactly,
    // for the limit itself.
    void PutBallAt(float distance) {
        const engine::Vector3 hole = gm().hole->transform().position();
        engine::Vector3 at = hole - engine::Vector3(0.0f, 0.0f, distance + BallState::kCupRadius);
        ball().transform().SetPosition(at);
        for (int i = 0; i < 8 && ball().GetDistanceHole(false) != distance; ++i) {
            at.z = std::nextafter(at.z, ball().GetDistanceHole(false) > distance ? hole.z : -1e9f);
            ball().transform().SetPosition(at);
        }
        if (distance == PlayPanel::kScoreTermDistance) {
            ASSERT_EQ(ball().GetDistanceHole(false), distance);
        }
        ASSERT_NEAR(ball().GetDistanceHole(false), distance, 1e-4f);
    }

    ScoreLogicGC& course() { return *gm().GetScoreLogic<ScoreLogicGC>(); }

    // A one-hole course round whose first stroke holes the ball: the last hole ends the game.
    void FinishOneHoleRound() {
        auto game = MakeGame(ScoreType::Classic, GameMode::Competition);
        game->numHoles = 1;
        game->holesInfo.resize(1);
        ASSERT_TRUE(StartGame(game));
        golftest::SetTheBallAtServeZone(*this);
        gm().OnClubHit();
        const engine::Vector3 cup = gm().hole->transform().position();
        golftest::CourseKit::SetMasks(ball());
        kit_.Ground("green", cup, 2.0f);
        golftest::CourseKit::CupCollider(cup, -1);
        ball().transform().SetPosition(cup + engine::Vector3(0.0f, 0.0213f, 0.0f));
        const int before = stops_;
        ball().SetStateStop(false);
        ASSERT_TRUE(RunUntil([&] { return stops_ > before; }, 100));
    }

    golftest::CourseKit kit_;
    engine::Subscription stopped_;
    int stops_ = 0;
};

struct CycleCase {
    ScoreType type;
    GameMode mode;
    bool scoreShown;
    bool holeSelectorShown;
    bool shotDetailsShown;
    // Course play's tee shot waits for the player to choose a club before the ball may be set.
    bool asksForAClub;
};

class PlayPanelCycleTest : public PlayPanelTest, public testing::WithParamInterface<CycleCase> {
protected:
    // The player equips a driver of his inventory, which puts it in the rig's hand.
    void ChooseTheDriver() {
        const Item driver("ClassicWood", "Drive", "Basic", "");
        player().Inventory.items.push_back(driver);
        player().Equip(driver, false, false);
        ASSERT_TRUE(gm().clubSelector->clubSelected);
    }
};

// One stroke of each kind of game: the ball waits, is placed, flies and is scored; the panel
// shows each step and the sub-panels of the game's kind.
TEST_P(PlayPanelCycleTest, AStrokeWalksThePanelThroughItsSteps) {
    const CycleCase c = GetParam();
    ASSERT_TRUE(StartGame(MakeGame(c.type, c.mode)));
    PlayPanel& panel = playPanel();
    ASSERT_TRUE(panel.gameObject().activeInHierarchy()) << "the game's home";
    ASSERT_TRUE(ball().IsWait());
    EXPECT_EQ(panel.TurnLine(), "Tester PLAYS NOW");
    if (c.asksForAClub) {
        EXPECT_EQ(panel.TopLine(), "SELECT A CLUB");
        EXPECT_EQ(serveZone().serveMode, ServeMode::SelectAClub);
        ChooseTheDriver();
        // The round's own words once the club is chosen.
        EXPECT_EQ(panel.TopLine(), "Set the ball");
    } else {
        EXPECT_EQ(panel.TopLine(), "SET THE BALL");
    }
    EXPECT_EQ(serveZone().serveMode, ServeMode::SetTheBall);
    EXPECT_EQ(Shown(panel.scorePanel), c.scoreShown);
    EXPECT_EQ(Shown(panel.holeSelectorPanel), c.holeSelectorShown);
    EXPECT_EQ(Shown(panel.shotDetails), c.shotDetailsShown);
    EXPECT_TRUE(Shown(panel.buttonBack));
    EXPECT_TRUE(serveZone().IsVisible());

    golftest::SetTheBallAtServeZone(*this);
    ASSERT_TRUE(ball().IsPlaced());
    EXPECT_EQ(panel.TurnLine(), "Tester IS READY");
    EXPECT_EQ(panel.TopLine(), "HIT THE BALL");

    gm().swing->swingEval = SwingEval::Great;
    gm().OnClubHit();
    EXPECT_EQ(panel.TurnLine(), "");
    EXPECT_EQ(panel.TopLine(), "");
    EXPECT_FALSE(Shown(panel.scorePanel));
    EXPECT_FALSE(Shown(panel.holeSelectorPanel));
    EXPECT_FALSE(Shown(panel.buttonBack));
    EXPECT_FALSE(Shown(panel.buttonSettings));
    EXPECT_FALSE(Shown(panel.gameClock));
    EXPECT_FALSE(Shown(panel.shotView->gameObject()));
    EXPECT_FALSE(serveZone().IsVisible());

    Rest(60.0f);
    EXPECT_TRUE(Shown(panel.buttonBack));
    EXPECT_TRUE(Shown(panel.gameClock));
    EXPECT_TRUE(Shown(panel.shotView->gameObject()));
    EXPECT_EQ(Shown(panel.scorePanel), c.scoreShown);
    EXPECT_EQ(Shown(panel.holeSelectorPanel), c.holeSelectorShown);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PlayPanelCycleTest,
    testing::Values(CycleCase{ScoreType::Classic, GameMode::Competition, true, false, true, true},
                    CycleCase{ScoreType::Classic, GameMode::Practice, false, true, true, true},
                    CycleCase{ScoreType::Distance, GameMode::Practice, false, false, true, false},
                    CycleCase{ScoreType::Distance, GameMode::Competition, true, false, true,
                              false}),
    [](const testing::TestParamInfo<CycleCase>& info) {
        return std::string(engine::EnumName(info.param.type)) + engine::EnumName(info.param.mode);
    });

struct HitMessageCase {
    float distance;
    int strokes;
    std::string top;
};

// Close to the hole of a par 4 the instruction names the score that holing would make.
TEST_F(PlayPanelTest, TheHitMessageNamesTheScoreWithinTwentySevenAndAHalfMetres) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Competition)));
    ASSERT_EQ(course().GetHolePar(course().currentHole), 4);
    const std::vector<HitMessageCase> cases = {
        {27.5f, 2, "SHOOTING FOR BIRDIE"}, {27.5f, 3, "SAVING THE PAR"},
        {27.5f, 4, "SAVING THE BOGEY"},    {27.5f, 5, "HIT THE BALL"},
        {27.6f, 2, "HIT THE BALL"},        {3.0f, 1, "SHOOTING FOR EAGLE"},
    };
    for (const HitMessageCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + " m, " + std::to_string(c.strokes) + " strokes");
        PutBallAt(c.distance);
        course().GetPlayerScore(0)->strokesPerHole[static_cast<std::size_t>(course().currentHole)] =
            c.strokes;
        playPanel().SetMessageHitTheBall();
        EXPECT_EQ(playPanel().TopLine(), c.top);
    }
}

TEST_F(PlayPanelTest, InPracticeAndWithoutAHoleTheHitMessageStaysPlain) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Practice)));
    PutBallAt(10.0f);
    course().GetPlayerScore(0)->strokesPerHole[0] = 2;
    playPanel().SetMessageHitTheBall();
    EXPECT_EQ(playPanel().TopLine(), "HIT THE BALL");
}

// The scene without a hole answers a distance of -1, which is no distance to the hole.
TEST_F(PlayPanelTest, ASceneWithoutAHoleNeverNamesAScore) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Competition)));
    course().GetPlayerScore(0)->strokesPerHole[0] = 2;
    gm().hole = nullptr;
    ASSERT_LT(ball().GetDistanceHole(false), 0.0f);
    playPanel().SetMessageHitTheBall();
    EXPECT_EQ(playPanel().TopLine(), "HIT THE BALL");
}

TEST_F(PlayPanelTest, OnAnotherPlayersTurnTheTopLineNamesHim) {
    auto game = MakeGame(ScoreType::Classic, GameMode::Competition);
    game->numPlayers = 2;
    ASSERT_TRUE(StartGame(game));
    turns().SetLocalPlayerTurn(1 - turns().GetCurrentTurn());
    const std::string nick = turns().GetCurrentPlayerNick();
    for (const char* asked : {"HIT THE BALL", "SELECT A CLUB", ""}) {
        playPanel().SetMessageTop(asked);
        EXPECT_EQ(playPanel().TopLine(), nick + " IS PLAYING NOW");
    }
    PutBallAt(20.0f);
    playPanel().SetMessageHitTheBall();
    EXPECT_EQ(playPanel().TopLine(), nick + " IS PLAYING NOW");
}

struct PraiseCase {
    ClubType club;
    SwingEval eval;
    bool outOfBounds;
    std::string line;
};

TEST_F(PlayPanelTest, AGoodOrGreatSwingIsPraisedExceptOnAPuttOrAShotOut) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Competition)));
    const std::vector<PraiseCase> cases = {
        {ClubType::Iron, SwingEval::Good, false, "GOOD SHOT!"},
        {ClubType::Iron, SwingEval::Great, false, "GREAT SHOT!"},
        {ClubType::Iron, SwingEval::Normal, false, ""},
        {ClubType::Putt, SwingEval::Great, false, ""},
        {ClubType::Iron, SwingEval::Great, true, ""},
    };
    for (const PraiseCase& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.club) + " " + std::to_string(static_cast<int>(c.eval)));
        gm().clubType = c.club;
        gm().swing->swingEval = c.eval;
        course().currentShot.outOfBounds = c.outOfBounds;
        playPanel().ShowResult();
        EXPECT_EQ(playPanel().TurnLine(), c.line);
    }
}

TEST_F(PlayPanelTest, AFinishedGameOpensTheFinalScreenAndLeavesTheScoreHidden) {
    FinishOneHoleRound();
    ASSERT_TRUE(gm().IsFinished());
    ASSERT_NE(menus().GetCurrentMenu(), nullptr);
    EXPECT_EQ(menus().GetCurrentMenu(), playPanel().finalScoreGC.get());
    EXPECT_FALSE(Shown(playPanel().scorePanel));
    EXPECT_FALSE(Shown(playPanel().courseMap));
    playPanel().UpdateScore();
    EXPECT_FALSE(Shown(playPanel().currentScore));
}

TEST_F(PlayPanelTest, TheDroneOffersTheOtherModeAndTheNextStepBringsTheNormalCameraBack) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Competition)));
    ASSERT_TRUE(cameras().HasCamera(CameraType::Drone));
    PlayPanel& panel = playPanel();
    panel.EnableDrone(true);
    EXPECT_EQ(cameras().GetSelectedCamera(), CameraType::Drone);
    EXPECT_TRUE(Shown(panel.buttonDrone));
    EXPECT_FALSE(Shown(panel.buttonDroneFlyover));
    EXPECT_TRUE(Shown(panel.buttonDroneBack));
    EXPECT_FALSE(Shown(panel.playPanel)) << "the body is out of the view";

    panel.SetTheBall(false, true);
    EXPECT_NE(cameras().GetSelectedCamera(), CameraType::Drone);
    EXPECT_TRUE(Shown(panel.playPanel));
    EXPECT_FALSE(Shown(panel.buttonDroneBack));
    EXPECT_TRUE(Shown(panel.buttonDroneFlyover));
}

TEST_F(PlayPanelTest, TheResultMessageShowsUntilItsTimerOrAResetClosesIt) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Competition)));
    playPanel().SetMessageResult("OUT OF BOUNDS");
    EXPECT_EQ(playPanel().ResultLine(), "OUT OF BOUNDS");
    playPanel().ResetMessageResult();
    EXPECT_EQ(playPanel().ResultLine(), "");
    playPanel().SetMessageResult("OUT OF BOUNDS");
    Step(static_cast<int>(5.0f / kFrame));
    EXPECT_EQ(playPanel().ResultLine(), "") << "closed by its timer";
}

TEST_F(PlayPanelTest, TheMenuSceneHidesThePanel) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Competition)));
    ASSERT_TRUE(playPanel().gameObject().activeSelf());
    int menuStarts = 0;
    engine::Subscription started = gameEvents().onMenuStarted.Subscribe([&] { ++menuStarts; });
    gm().GoMainMenu();
    ASSERT_TRUE(RunUntil([&] { return menuStarts > 0; }, 300));
    EXPECT_FALSE(playPanel().gameObject().activeSelf());
    EXPECT_FALSE(playPanel().finalScoreGC->gameObject().activeSelf());
}

// The putting green's strip shows the green's speed, and its relief only in a game without a
// fixed distance; the panel is the one the play panel selects for the green.
TEST_F(PlayPanelTest, TheGreensStripShowsItsSpeedAndTheReliefOfAFreeGame) {
    auto& green = Create("Green").AddComponent<ProceduralTerrain>();
    ASSERT_TRUE(playPanel().gameInfoSelector);
    const auto& entries = playPanel().gameInfoSelector->objects;
    const auto green_entry = static_cast<std::size_t>(ScoreType::PuttingGreen);
    ASSERT_GT(entries.size(), green_entry);
    ASSERT_TRUE(entries[green_entry]) << "the green has an information panel";
    auto* info = entries[green_entry]->GetComponent<PanelGreenInfo>();
    ASSERT_NE(info, nullptr);
    info->terrain = &green;
    green.greenSpeed = 9;
    struct Case {
        const char* name;
        float distance;
        std::int32_t preset;
        bool relief;
        std::string reliefText;
    };
    const std::vector<Case> cases{
        {"a free game on a hard green", 0.0f, 2, true, "Hard"},
        {"a free game on an easy green", 0.0f, 0, true, "Easy"},
        {"a fixed-distance drill", 3.0f, 2, false, ""},
        {"a preset the game does not know", 0.0f, 7, true, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = MakeGame(ScoreType::PuttingGreen, GameMode::Practice);
        game->distance = c.distance;
        ASSERT_TRUE(StartGame(game));
        green.preset = c.preset;
        EXPECT_EQ(playPanel().gameInfo.get(), info) << "the green's panel is selected";
        info->txtOrography->SetText("");
        info->UpdatePanel();
        EXPECT_EQ(info->txtSpeed->text(), "9");
        EXPECT_EQ(info->boxOrography->activeSelf(), c.relief);
        if (c.relief) {
            EXPECT_EQ(info->txtOrography->text(), c.reliefText);
        }
    }
}

// After a reconnection the panel rebuilds its state by the first case that holds: a finished
// game shows its final screen (and is not taken for a finished target), a target finished by
// everyone shows the shot view, and a local turn still to play resumes it.
TEST_F(PlayPanelTest, AReconnectionRebuildsThePanelByTheFirstCaseThatHolds) {
    PlayPanel& panel = playPanel();
    // A local turn still to play: outside course play and the greens the main action runs,
    // which takes up a refusal left by a teleport.
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Distance, GameMode::Competition)));
    gm().CancelMainAction();
    panel.buttonBack->SetActive(false);
    panel.OnReconnect();
    EXPECT_TRUE(gm().OnMainAction(false)) << "the resume took the refusal";
    EXPECT_TRUE(Shown(panel.buttonBack));

    // A finished one-hole round: its target is finished too, but the final screen comes first.
    FinishOneHoleRound();
    ASSERT_TRUE(gm().IsFinished());
    ASSERT_TRUE(gm().GetScoreLogic()->IsFinishedTarget());
    menus().ClearHistoryTo(panel);
    panel.messageTop->SetText("kept");
    panel.buttonBack->SetActive(false);
    panel.OnReconnect();
    EXPECT_EQ(menus().GetCurrentMenu(), panel.finalScoreGC.get());
    EXPECT_EQ(panel.messageTop->text(), "kept") << "not handled as a finished target";
    EXPECT_TRUE(panel.buttonBack->activeSelf());
}

}  // namespace
