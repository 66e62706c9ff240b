/*
 * Boots the whole game and follows two ways out of the main menu: a laser click that opens a
 * course's information card, and a hole tile's handler that starts a practice round. Both finish
 * over later frames, so each test polls with RunUntil and reads results only once the wait has
 * succeeded.
 */
#include <gtest/gtest.h>

#include <string>

#include "course/CourseInfoMenu.h"
#include "engine/core/Find.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RichText.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "tests/support/GameProgram.h"

namespace {

using namespace Tarsel;

class CourseInfoScreensInGame : public golftest::GameProgram {};

// The main menu's course information button opens the chosen course's screen (Quenby until the
// player chooses another), whose card fills from the course service's records.
TEST_F(CourseInfoScreensInGame, TheMainMenuOpensTheChosenCoursesCardWithItsRecords) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(ClickLaserAt("Canvas/MainMenu/ButtonCourseInfo"));
    CourseInfoMenu* shown = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (CourseInfoMenu* menu : engine::FindObjectsOfType<CourseInfoMenu>()) {
                // An open menu is not enough: it counts only once its records have arrived, which
                // also makes reading _holesInfo[0] below valid.
                if (!menu->_holesInfo.empty()) {
                    shown = menu;
                }
            }
            return shown != nullptr;
        },
        600, kFrame));
    EXPECT_EQ(shown->course, Course::quenby);
    EXPECT_EQ(shown->_holesInfo.size(), 18u);
    EXPECT_EQ(shown->_textHole->GetComponent<engine::RichText>()->text(),
              "Hole <color=#FDFDFD>1</color>");
    EXPECT_EQ(shown->_textPar->GetComponent<engine::RichText>()->text(),
              "Par <color=#FDFDFD>" + std::to_string(shown->_holesInfo[0].par) + "</color>");
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

// A hole tile of the hole-by-hole pages starts practice on that hole of the chosen course.
TEST_F(CourseInfoScreensInGame, AHoleTileStartsPracticeOnItsHoleOfTheChosenCourse) {
    ASSERT_TRUE(Boot());
    // Set before GoPractice, because the round must start on this course and not on the default
    // one.
    engine::World::Current().prefs().SetString("DefaultCourse", "forest");
    MenuHoleByHole* pages = engine::FindObjectOfType<MenuHoleByHole>(true);
    ASSERT_NE(pages, nullptr);
    ASSERT_TRUE(pages->menuPractice) << "the scene gives the pages the practice menu";
    // Called directly, without opening the pages or clicking a tile.
    pages->GoPractice(6);
    ASSERT_TRUE(RunUntil(
        [] {
            GolfManager* gm = GolfManager::instance();
            // The null test comes first because the other two calls go through gm; the last
            // condition lets the reference below be taken.
            return gm != nullptr && !gm->IsMainMenu() && gm->GetGameInfo() != nullptr;
        },
        3000, kFrame));
    const GameInfo& game = *GolfManager::instance()->GetGameInfo();
    EXPECT_EQ(game.courseId, "forest");
    EXPECT_EQ(game.gameMode, GameMode::Practice);
    // initialTarget is an index, not a hole number, so hole 6 is converted by the game's own
    // mapping.
    EXPECT_EQ(game.initialTarget, game.GetIndexFromHoleNum(6));
}

}  // namespace
