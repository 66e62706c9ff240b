#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/HoleSet.h"
#include "displays/GameConfigGC.h"
#include "displays/GameInfoTextFormat.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "platform/MenuBase.h"
#include "platform/MenuManager.h"
#include "round/GameInfo.h"
#include "round/GameSaverBase.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/SavedGame.h"
#include "tests/support/GameProgram.h"

namespace {

using Tarsel::GameInfo;
using Tarsel::GolfManager;

class GameSetup : public golftest::GameProgram {
protected:
    std::string CurrentMenu() {
        Tarsel::MenuManager* menus = Tarsel::MenuManager::main();
        return menus != nullptr && menus->GetCurrentMenu() != nullptr
                   ? menus->GetCurrentMenu()->gameObject().name()
                   : std::string();
    }

    // Clicks the button and checks the screen it leads to.
    void Click(const std::string& path, const std::string& opens) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(ClickLaserAt(path)) << "no " << path;
        EXPECT_EQ(CurrentMenu(), opens);
    }

    Tarsel::GameConfigGC& ConfigGC() {
        return *engine::SceneObject::Find("Canvas/MenuConfigGC")
                    ->GetComponent<Tarsel::GameConfigGC>();
    }
};

// The whole way from the main menu with the laser alone: the set-up screens, the course chosen on
// the course selection, a round against the club professional, and the game the play button
// starts carries exactly what was chosen, with the course service's hole records.
TEST_F(GameSetup, TheLaserSetsUpACourseGameAgainstTheClubProfessionalFromTheMainMenu) {
    ASSERT_TRUE(Boot());
    ASSERT_EQ(CurrentMenu(), "MainMenu");
    Click("Canvas/MainMenu/ButtonPlay", "MenuPlay");
    EXPECT_EQ(world().prefs().GetString("config_QuickNumPlayers"), "2");
    Click("Canvas/MenuPlay/ButtonCourse", "MenuCourseSelection");
    Click("Canvas/MenuCourseSelection/ButtonForest", "MenuCourseSelection");
    EXPECT_EQ(world().prefs().GetString("DefaultCourse"), "forest");
    Click("Canvas/MenuCourseSelection/ButtonContinue", "MenuCourse");
    Click("Canvas/MenuCourse/ButtonVsBots", "MenuConfigGC");

    Tarsel::GameConfigGC& gc = ConfigGC();
    EXPECT_EQ(gc.GetString(Tarsel::GameConfigGC::courseId), "forest");
    EXPECT_EQ(gc.GetString(Tarsel::GameConfigGC::holesId), "Front");
    EXPECT_EQ(gc.GetNumBots(), 1);
    // The choice of opponents belongs to the button that opened the set-up.
    EXPECT_EQ(engine::SceneObject::Find("Canvas/MenuConfigGC/OptionBots"), nullptr);
    // The front nine is played: one step back to the full round and on again.
    Click("Canvas/MenuConfigGC/OptionHoles/ButtonNext", "MenuConfigGC");
    EXPECT_EQ(gc.GetString(Tarsel::GameConfigGC::holesId), "Back");
    Click("Canvas/MenuConfigGC/OptionHoles/ButtonPrev", "MenuConfigGC");
    EXPECT_EQ(gc.GetString(Tarsel::GameConfigGC::holesId), "Front");

    const int before = turns();
    Click("Canvas/MenuConfigGC/ButtonPlay", "MenuConfigGC");
    ASSERT_TRUE(RunUntil([&] { return turns() > before; }, 3000, kFrame));
    EXPECT_FALSE(gm().IsMainMenu());
    EXPECT_EQ(Tarsel::GolfLoader::instance()->CurrentScene(), "ForestClassic1");

    const GameInfo* game = gm().GetGameInfo();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->courseId, "forest");
    EXPECT_EQ(game->scene, "ForestClassic");
    EXPECT_EQ(game->scoreType, Tarsel::ScoreType::Classic);
    EXPECT_EQ(game->gameMode, Tarsel::GameMode::Individual);
    EXPECT_EQ(game->numBots, 1);
    EXPECT_EQ(game->numPlayers, 2);
    EXPECT_EQ(game->holeSet, Tarsel::HoleSet::Front);
    EXPECT_EQ(game->numHoles, 9);
    ASSERT_EQ(game->holesInfo.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(game->holesInfo[static_cast<std::size_t>(i)].holeNum, i + 1);
    }
    EXPECT_EQ(game->scoringVariant, 1);  // medal
    EXPECT_FALSE(game->valuable);
    EXPECT_FALSE(game->scratch);
    EXPECT_EQ(game->golfCourseType, Tarsel::GolfCourseType::RoundNV);
    EXPECT_EQ(game->tournamentId, 0);
    EXPECT_TRUE(game->clubTypes.empty());
    EXPECT_TRUE(game->goPlay);
    EXPECT_FALSE(game->spectatorMode);
    // The game's description, as the information panels and a saved game show it.
    EXPECT_EQ(Tarsel::GameInfoTextFormat::GetGameInfoText(), "Vs. Club Pro MEDAL Front 9");
    Tarsel::SavedGame saved;
    Tarsel::SavedGameSteps::Retrieve(saved);
    EXPECT_EQ(saved.description, "Vs. Club Pro MEDAL Front 9");
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

}  // namespace
