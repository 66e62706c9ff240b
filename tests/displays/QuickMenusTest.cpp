/*
 * Opens the quick-game setup menus through MenuManager, changes their selectors and toggles as a
 * player would, and checks what reaches the menu's gameInfo, the terrain or the stored
 * preferences. Some tests read what Play() wrote as soon as it returns; others run frames until
 * the turn count rises and look at the running game. Opening comes before the other steps, as it
 * fills in the defaults that the checks build on.
 */
#include <gtest/gtest.h>

#include <string>

#include "course/ProceduralTerrain.h"
#include "displays/ConfigMenuGC.h"
#include "displays/ConfigMenuMG.h"
#include "displays/ConfigMenuPG.h"
#include "displays/ConfigMenuZELK.h"
#include "displays/ConfigMode.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "platform/Checkbox.h"
#include "platform/OptionSelector.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "tests/displays/SetupMenusFixture.h"

namespace {

using Tarsel::ScoreType;

class QuickMenus : public setuptest::SetupMenus {};

TEST_F(QuickMenus, GreenAndMinigolfOpenWithAtLeastFourHoles) {
    auto& mg = Screen<Tarsel::ConfigMenuMG>("MenuQuickMG");
    auto& pg = Screen<Tarsel::ConfigMenuPG>("MenuQuickPG");
    // Four is a floor applied on opening: 0 is raised to 4 here, while a 9 chosen below survives
    // the next opening.
    ASSERT_EQ(mg.gameInfo->numHoles, 0);
    Tarsel::MenuManager::main()->Open(mg);
    EXPECT_EQ(mg.gameInfo->numHoles, 4);
    EXPECT_EQ(mg.osNumHoles->GetString(), "4");
    Tarsel::MenuManager::main()->Open(pg);
    EXPECT_EQ(pg.gameInfo->numHoles, 4);
    EXPECT_EQ(pg.osNumHoles->GetString(), "4");
    EXPECT_EQ(pg.osGreenSpeed->GetString(), std::to_string(pg.terrain->greenSpeed));

    // A choice made earlier is still there when the menu opens again.
    pg.osNumHoles->SetValue("9", true);
    Tarsel::MenuManager::main()->Back();
    Tarsel::MenuManager::main()->Open(pg);
    EXPECT_EQ(pg.gameInfo->numHoles, 9);
}

// The quick green draws a new layout for its game and starts it as a putting-green game.
TEST_F(QuickMenus, TheQuickGreenDrawsItsLayoutAndStartsAPuttingGreenGame) {
    auto& pg = Screen<Tarsel::ConfigMenuPG>("MenuQuickPG");
    Tarsel::MenuManager::main()->Open(pg);
    pg.osNumHoles->SetValue("6", true);
    pg.osOrography->SetValue("2", true);
    // Checked first so that the false expected after Play() is known to be a change. The terrain
    // is then read without running a frame, so Play() has to draw the layout before it returns.
    ASSERT_TRUE(pg.terrain->randomHoles);
    const int before = turns();
    pg.Play();
    EXPECT_FALSE(pg.terrain->randomOrigin);
    EXPECT_FALSE(pg.terrain->randomHoles);
    EXPECT_EQ(pg.terrain->maxHoles, 6);
    EXPECT_EQ(pg.terrain->preset, 2);
    EXPECT_EQ(pg.terrain->holesPositions.size(), 6u);
    ASSERT_TRUE(RunUntil([&] { return turns() > before; }, 3000, kFrame));
    const Tarsel::GameInfo& game = *gm().GetGameInfo();
    EXPECT_EQ(game.scene, "ForestPG");
    EXPECT_EQ(game.scoreType, ScoreType::PuttingGreen);
    EXPECT_EQ(game.numHoles, 6);
    // The streamed front() is evaluated only when the expectation fails, so it does not touch an
    // empty list.
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

TEST_F(QuickMenus, CoursePlayAlwaysOpensOnQuenby) {
    auto& gc = Screen<Tarsel::ConfigMenuGC>("MenuQuickGC");
    Tarsel::MenuManager::main()->Open(gc);
    gc.osCourse->SetValue("forest", true);
    EXPECT_EQ(gc.courseName, "forest");
    // Unlike the hole count of the green menu, the course choice is reset on opening, and the
    // scene in gameInfo follows it.
    Tarsel::MenuManager::main()->Back();
    Tarsel::MenuManager::main()->Open(gc);
    EXPECT_EQ(gc.courseName, "quenby");
    EXPECT_EQ(gc.osCourse->GetString(), "quenby");
    EXPECT_EQ(gc.gameInfo->scene, "QuenbyClassic");
}

TEST_F(QuickMenus, TheQuickCourseGameStartsWithTheCoursesHoleRecords) {
    auto& gc = Screen<Tarsel::ConfigMenuGC>("MenuQuickGC");
    Tarsel::MenuManager::main()->Open(gc);
    gc.osCourse->SetValue("forest", true);
    const int before = turns();
    gc.Play();
    ASSERT_TRUE(RunUntil([&] { return turns() > before; }, 3000, kFrame));
    const Tarsel::GameInfo& game = *gm().GetGameInfo();
    EXPECT_EQ(game.scene, "ForestClassic");
    EXPECT_EQ(game.courseId, "forest");
    EXPECT_EQ(game.scoreType, ScoreType::Classic);
    EXPECT_EQ(game.gameMode, Tarsel::GameMode::Individual);
    EXPECT_EQ(game.holesInfo.size(), 18u);
}

TEST_F(QuickMenus, ACourseTheServiceRefusesStartsNothing) {
    auto& gc = Screen<Tarsel::ConfigMenuGC>("MenuQuickGC");
    Tarsel::MenuManager::main()->Open(gc);
    // Written straight to the field, past the selector, so that Play() asks for a course name the
    // service refuses.
    gc.courseName = "moon";
    gc.Play();
    ASSERT_TRUE(RunUntil([&] { return log().Contains("Error getting hole info"); }, 2000, kFrame));
    EXPECT_TRUE(gm().IsMainMenu());
    EXPECT_EQ(CurrentMenu(), "MenuQuickGC");
}

TEST_F(QuickMenus, TheTargetMenuWithEveryClubOffStartsWithAnEmptyClubList) {
    auto& zelk = Screen<Tarsel::ConfigMenuZELK>("MenuQuickZELK");
    Tarsel::MenuManager::main()->Open(zelk);
    for (auto& toggle : zelk.tglClubs) {
        EXPECT_TRUE(toggle->GetBool());
    }
    // A click flips a toggle that opened as on, and clubs follows by index: 1 and 2 off gives
    // {true, false, false, true}. Once 0 and 3 are off too, Play() leaves clubTypes empty.
    zelk.tglClubs[1]->OnClicked();
    zelk.tglClubs[2]->OnClicked();
    EXPECT_EQ(zelk.clubs, (std::array<bool, 4>{true, false, false, true}));
    zelk.tglClubs[0]->OnClicked();
    zelk.tglClubs[3]->OnClicked();
    zelk.osShots->SetValue("5", true);
    zelk.Play();
    EXPECT_TRUE(zelk.gameInfo->clubTypes.empty());
    EXPECT_EQ(zelk.gameInfo->maxShots, 5);
    EXPECT_EQ(zelk.gameInfo->scoreType, ScoreType::Points);
    EXPECT_EQ(zelk.gameInfo->scene, "ForestZELK");
}

TEST_F(QuickMenus, TheGameModePageStoresTwoPlayersWhenNothingIsStored) {
    auto& mode = Screen<Tarsel::ConfigMode>("MenuPlay");
    ASSERT_FALSE(world().prefs().HasKey(Tarsel::ConfigMode::keyQuickNumPlayers));
    Tarsel::MenuManager::main()->Open(mode);
    // Opening writes the default to the preferences, not just to the selector. The key is spelled
    // out here, so changing the text behind keyQuickNumPlayers, which would orphan stored player
    // counts, fails the test.
    EXPECT_EQ(world().prefs().GetString("config_QuickNumPlayers"), "2");
    EXPECT_EQ(mode.optQuickNumPlayers->GetString(), "2");
    mode.optQuickNumPlayers->SetValue("3", true);
    EXPECT_EQ(world().prefs().GetString("config_QuickNumPlayers"), "3");
    Tarsel::MenuManager::main()->Back();
    Tarsel::MenuManager::main()->Open(mode);
    EXPECT_EQ(mode.optQuickNumPlayers->GetString(), "3");
}

}  // namespace
