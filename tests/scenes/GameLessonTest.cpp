#include <gtest/gtest.h>

#include <memory>

#include "account/ClubSelector.h"
#include "displays/PlayPanel.h"
#include "displays/ScoreShotLearning.h"
#include "displays/ScoreShotPanelScreen.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RichText.h"
#include "round/GameCodes.h"
#include "round/GameInfoLearning.h"
#include "round/GolfManager.h"
#include "tests/support/GameProgram.h"

namespace {

using namespace Tarsel;

class GameLesson : public golftest::GameProgram {};

// A lesson in the game's own scenes: the play panel's lesson panel lists what the lesson waits
// for and shows the lesson's camera, and the club is in hand from the start.
TEST_F(GameLesson, TheLessonHasItsPanelAndItsClubInHand) {
    ASSERT_TRUE(Boot());
    // A course game leaves its tee club to be chosen.
    gm().clubSelector->clubSelected = false;
    auto game = std::make_shared<GameInfoLearning>();
    game->scoreType = ScoreType::Learning;
    game->gameMode = GameMode::Learning;
    game->scene = "Learning";
    game->classInfo = {"Panel",
                       "state#input#condition#behaviour#next\nPanel\n"
                       "welcome1#scene_start##camera_select_impl(FrontCamera,fullScreen)#"
                       "lesson1_1_exercise#\n"
                       "lesson1_1_exercise#player_any_swing###lesson1_end"};
    ASSERT_TRUE(Play(game));
    auto* panel = dynamic_cast<ScoreShotLearning*>(gm().playPanel->shotView.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(gm().clubSelector->clubSelected);
    EXPECT_NE(gm().playPanel->TopLine(), "SELECT A CLUB");
    EXPECT_EQ(panel->Inputs()->text(), "Input(Condition) -> player_any_swing()");
    EXPECT_TRUE(panel->FullScreen()->screen->gameObject().activeSelf());
    EXPECT_NE(panel->FullScreen()->screen->texture(), nullptr);
}

}  // namespace
