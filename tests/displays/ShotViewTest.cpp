/*
 * Plays strokes through a running game and checks that the play panel shows the right shot view,
 * result line and closing screen. A stroke test starts a game, sets the ball, reports the club hit
 * and brings the ball to rest, and the panels react to those events. Rest waits for the stop event
 * through a counter, so the checks after it see a finished stroke. Tests about a single message
 * skip the flight and call the panel directly. The lesson test feeds a short script to the
 * lesson's state machine and follows the panel from one step to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "displays/PlayPanel.h"
#include "displays/ScoreFinalRanking.h"
#include "displays/ScoreShotClassic.h"
#include "displays/ScoreShotLearning.h"
#include "displays/ScoreShotPanelScreen.h"
#include "displays/ScoreShotZELK.h"
#include "engine/core/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RichText.h"
#include "kits/CourseKit.h"
#include "lessons/ESMState.h"
#include "lessons/FSM.h"
#include "lessons/SMAction.h"
#include "platform/MenuManager.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GameInfoLearning.h"
#include "round/GameLogicLearning.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicBase.h"
#include "round/ShotInfo.h"
#include "round/TurnManager.h"
#include "scenes/FinalScores.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/Swing.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

// The play panel's shot view, as the game scene builds it, driven by the round's own stroke
// cycle.
class ShotViewTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Stops are counted instead of flagged, so Rest can tell a new stop from earlier ones in
        // the same test.
        stopped_ = gameEvents().onStopBall.Subscribe([this] { ++stops_; });
    }

    // The end-of-game screens on the menu canvas, as the game scene gives them to its panel.
    Scenes::FinalScores PlaceFinals() {
        // Has to run before the game ends, because the play panel opens the final screen that
        // these references point to.
        const Scenes::FinalScores finals =
            Scenes::BuildFinalScores(menus().gameObject(), TurnManager::kMaxSeats);
        playPanel().finalScoreZELK = finals.targets;
        playPanel().finalScoreDR = finals.range;
        return finals;
    }

    // The struck ball comes to rest `distance` metres short of the hole on `ground`.
    void Rest(float distance, const std::string& ground) {
        // Without a hole the distance is measured back from a point 150 m along z. A rest of 60 m
        // then puts the ball at z = 90 less the cup's radius, which is added so that the distance
        // counts from the cup's edge and not from its centre.
        const engine::Vector3 hole =
            gm().hole ? gm().hole->transform().position() : engine::Vector3(0.0f, 0.0f, 150.0f);
        const engine::Vector3 rest =
            hole - engine::Vector3(0.0f, 0.0f, distance + BallState::kCupRadius);
        golftest::CourseKit::SetMasks(ball());
        // The patch goes under the resting point before the ball does, since the lie shown after
        // the stop comes from the ground below it.
        kit_.Ground(ground, rest, 2.0f);
        ball().transform().SetPosition(rest + engine::Vector3(0.0f, 0.0213f, 0.0f));
        // Read before the ball is released, because a count taken later could already include the
        // stop being waited for.
        const int before = stops_;
        ball().SetStateStop(false);
        ASSERT_TRUE(RunUntil([&] { return stops_ > before; }, 100));
    }

    // Takes hidden ancestors into account, unlike the object's own active flag.
    static bool Shown(const engine::SceneObject& object) { return object.activeInHierarchy(); }

    golftest::CourseKit kit_;
    engine::Subscription stopped_;
    int stops_ = 0;
};

TEST_F(ShotViewTest, TheCoursePanelFollowsTheStrokeAndItsLieReachesTheResultBox) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Competition)));
    // The view is held by its base type, so the cast is what shows which panel the game selected.
    auto* panel = dynamic_cast<ScoreShotClassic*>(playPanel().shotView.get());
    ASSERT_NE(panel, nullptr) << "course play selects the course panel";
    ballSetter().SetTheBall(false);
    EXPECT_EQ(panel->textHole->text(), "1");
    EXPECT_EQ(panel->textStroke->text(), "1");

    gm().OnClubHit();
    EXPECT_FALSE(Shown(panel->gameObject())) << "the panel hides at the hit";
    EXPECT_TRUE(Shown(panel->shot->gameObject())) << "the flight's distance shows instead";

    Rest(8.0f, "green");
    EXPECT_EQ(playPanel().ResultLine(), "GREEN");
    EXPECT_TRUE(Shown(panel->gameObject()));
    EXPECT_FALSE(Shown(panel->shot->gameObject()));
    EXPECT_TRUE(Shown(*panel->btnNextStroke));
    // Still 1 after the stop, because the panel names the stroke just played and not the one to
    // come.
    EXPECT_EQ(panel->textStroke->text(), "1");
    EXPECT_EQ(ScoreShotBase::ActiveActionButtonIn(playPanel().gameObject()),
              panel->btnNextStroke->GetComponent<engine::Button>())
        << "the trigger presses the next stroke";
}

TEST_F(ShotViewTest, OnlyTheGreensNextHoleClosesTheResultBox) {
    for (ScoreType type : {ScoreType::PuttingGreen, ScoreType::Classic}) {
        SCOPED_TRACE(engine::EnumName(type));
        ASSERT_TRUE(StartGame(MakeGame(type, GameMode::Competition)));
        playPanel().SetMessageResult("OUT OF GREEN");
        ASSERT_EQ(playPanel().ResultLine(), "OUT OF GREEN");
        // Both games start from the same message, so the score type alone decides whether it is
        // cleared. Course play must keep the line.
        playPanel().OnNextTarget();
        EXPECT_EQ(playPanel().ResultLine(), type == ScoreType::Classic ? "OUT OF GREEN" : "");
    }
}

// Each kind of panel writes a shot that left its ground into the play panel's result box.
TEST_F(ShotViewTest, AShotOffItsGroundIsNamedInTheResultBox) {
    struct Case {
        ScoreType type;
        bool outOfGreen;
        const char* message;
    };
    // Mini-golf words an out-of-bounds shot as off the green, while the target game has a separate
    // message for each of the two flags.
    const Case cases[] = {
        {ScoreType::Points, false, "OUT OF BOUNDS"},
        {ScoreType::Points, true, "OUT OF GREEN"},
        {ScoreType::Distance, false, "OUT OF BOUNDS"},
        {ScoreType::PuttingGreen, true, "OUT OF GREEN"},
        {ScoreType::Minigolf, false, "OUT OF GREEN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type) + (c.outOfGreen ? " off the green" : " out"));
        ASSERT_TRUE(StartGame(MakeGame(c.type, GameMode::Competition)));
        ASSERT_EQ(playPanel().ResultLine(), "");
        ShotInfo& shot = gm().GetScoreLogic()->currentShot;
        // Exactly one of the two flags is set, so the message cannot come from the other.
        shot.outOfBounds = !c.outOfGreen;
        shot.outOfGreen = c.outOfGreen;
        playPanel().shotView->ShowResult();
        EXPECT_EQ(playPanel().ResultLine(), c.message);
        // The next case starts by requiring an empty line, so that its message can only come from
        // ShowResult.
        playPanel().ResetMessageResult();
    }
}

// A one-shot game of each shot mode ends on its own final ranking, opened by the play panel.
TEST_F(ShotViewTest, AFinishedShotGameOpensItsFinalRanking) {
    for (ScoreType type : {ScoreType::Points, ScoreType::Distance}) {
        SCOPED_TRACE(engine::EnumName(type));
        const Scenes::FinalScores finals = PlaceFinals();
        auto game = MakeGame(type, GameMode::Individual);
        // One shot with one club makes the first stop the end of the game.
        game->maxShots = 1;
        game->clubTypes = {ClubType::Wood};
        ASSERT_TRUE(StartGame(game));
        ASSERT_NE(dynamic_cast<ScoreShotZELK*>(playPanel().shotView.get()), nullptr);
        ballSetter().SetTheBall(false);
        gm().OnClubHit();
        Rest(60.0f, "rough1");
        // The casts bring both screens to their common base, because the conditional operator
        // needs a single type for its two branches.
        ScoreFinalRanking* expected = type == ScoreType::Points
                                          ? static_cast<ScoreFinalRanking*>(finals.targets)
                                          : static_cast<ScoreFinalRanking*>(finals.range);
        // The ranking need not open in the same frame as the stop, so the game runs on until the
        // menu changes or the limit is reached.
        ASSERT_TRUE(RunUntil([&] { return menus().GetCurrentMenu() == expected; }, 200));
        EXPECT_TRUE(Shown(expected->gameObject()));
        EXPECT_FALSE(Shown(playPanel().shotView->gameObject())) << "the shot view is hidden";
    }
}

// The first line names the columns and the second the lesson. A row has five fields split by #,
// with nothing between two marks for an empty field. On scene_start the welcome step puts
// SideCamera on the left screen and moves to the exercise. The exercise has two rows:
// player_swing_retries with condition (2) leads back to the same step, and player_any_swing
// switches the screen off and leads to lesson1_end, which has no row of its own.
const std::string kLesson =
    "state#input#condition#behaviour#next\nScreens\n"
    "welcome1#scene_start##camera_select_impl(SideCamera, leftScreen)#lesson1_1_exercise#\n"
    "lesson1_1_exercise#player_swing_retries#(2)##lesson1_1_exercise#\n"
    "lesson1_1_exercise#player_any_swing##disable_screen(leftScreen)#lesson1_end";

TEST_F(ShotViewTest, TheLessonPanelListsTheStepsRowsAndShowsTheLessonsCameras) {
    auto game = MakeGame(ScoreType::Learning, GameMode::Learning);
    static_cast<GameInfoLearning&>(*game).classInfo = {"Screens", kLesson};
    ASSERT_TRUE(StartGame(game));
    auto* panel = dynamic_cast<ScoreShotLearning*>(playPanel().shotView.get());
    ASSERT_NE(panel, nullptr) << "a lesson selects the lesson panel";
    auto* logic = gm().GetGameLogic<GameLogicLearning>();
    ASSERT_NE(logic->StateMachine(), nullptr);
    EXPECT_FALSE(log().Contains("Error ScoreShotLearning no recibido"));
    // The welcome step is already over, because scene_start arrives while the game is starting.
    ASSERT_EQ(logic->StateMachine()->CurrentState(), ESMState::lesson1_1_exercise);
    EXPECT_EQ(panel->Inputs()->text(),
              "Input(Condition) -> player_swing_retries(2)\n"
              "Input(Condition) -> player_any_swing()");
    EXPECT_TRUE(Shown(panel->LeftScreen()->screen->gameObject()))
        << "the side camera shows on the left screen";
    auto* side = engine::SceneObject::Find("SideCamera");
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(panel->LeftScreen()->screen->texture(),
              side->GetComponent<engine::Camera>()->targetTexture);
    // Guards the comparison above, which two null textures would also pass.
    EXPECT_NE(panel->LeftScreen()->screen->texture(), nullptr);
    EXPECT_FALSE(Shown(panel->RightScreen()->screen->gameObject()));

    // The swing's rating is in place before the hit is reported. The logic is called directly, so
    // no ball has to fly for the step to change.
    gm().swing->swingEval = SwingEval::Good;
    logic->OnClubHit();
    ASSERT_TRUE(RunUntil(
        [&] { return logic->StateMachine()->CurrentState() == ESMState::lesson1_end; }, 10));
    // Reads the screen's own flag, so a hidden ancestor cannot pass for the lesson's
    // disable_screen.
    EXPECT_FALSE(panel->LeftScreen()->screen->gameObject().activeSelf())
        << "the lesson hid its screen";
    EXPECT_EQ(panel->Inputs()->text(), "") << "the last state has no rows";
}

// InputText works on the rows alone, so no fixture is needed. Rows are joined by line breaks with
// none after the last, and an empty list gives an empty text.
TEST(LessonPanelText, OneLinePerRowWithItsCondition) {
    EXPECT_EQ(ScoreShotLearning::InputText({}), "");
    EXPECT_EQ(ScoreShotLearning::InputText(
                  {SMAction{EInput::teacher_end, "()", "", ESMState::none},
                   SMAction{EInput::player_swing_retries, "(3)", "", ESMState::lesson1_end}}),
              "Input(Condition) -> teacher_end()\nInput(Condition) -> player_swing_retries(3)");
}

}  // namespace
