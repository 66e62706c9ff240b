#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/PlayerManager.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "platform/MenuManager.h"
#include "platform/User.h"
#include "platform/VRController.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneSettings.h"
#include "tests/support/GameProgram.h"

namespace {

using Tarsel::GolfLoader;
using Tarsel::GolfManager;

// The program's own start-up in a test world: "GameLogic" loaded as the only scene, with every
// service root pointing at the embedded stand-in services, as `golf` does.
class Boot : public golftest::GameProgram {
protected:
    void StartProgram() { world().scenes().LoadAsync("GameLogic", engine::LoadSceneMode::Single); }

    bool LoggedIn() {
        Tarsel::PlayerManager* players = Tarsel::PlayerManager::instance();
        return players != nullptr && players->IsLoggedIn();
    }
};

TEST_F(Boot, LoadsTheMenuSceneBesideGameLogicAndLogsTheDevelopmentUserIn) {
    StartProgram();
    ASSERT_TRUE(RunUntil(
        [&] {
            GolfLoader* loader = GolfLoader::instance();
            return loader != nullptr && loader->CurrentScene() == "Forest";
        },
        20, kFrame));
    EXPECT_NE(world().scenes().GetByName("GameLogic"), nullptr);
    EXPECT_EQ(world().scenes().active()->name(), "Forest");
    EXPECT_TRUE(GolfManager::instance()->IsMainMenu());

    int frames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            ++frames;
            return LoggedIn();
        },
        2000, kFrame));
    std::printf("logged in after %d frames\n", frames);
    const auto& record = Tarsel::PlayerManager::instance()->GetPlayerData();
    EXPECT_EQ(record.Userid, "dummy_1001");
    EXPECT_EQ(record.Nick, "Player");
    EXPECT_TRUE(record.IsValid());
    EXPECT_EQ(world().prefs().GetString("Userid"), "dummy_1001");
    EXPECT_TRUE(log().Contains("Identifying user"));
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

TEST_F(Boot, EveryBuildSceneIsFoundUnderItsPath) {
    for (const char* name : {"GameLogic", "Forest", "ForestClassic1", "ForestClassic2",
                             "ForestClassic3", "ForestDR", "ForestPG", "ForestMG", "ForestZELK"}) {
        const std::string path = GolfLoader::GetPathForSceneName(name, false);
        EXPECT_EQ(world().scenes().RegisteredName(path), name) << path;
    }
    EXPECT_EQ(GolfLoader::GetPathForSceneName("ForestClassic2", false),
              "Assets/Vantor/Courses/Forest/Scenes/ForestClassic2.scene");
}

struct SceneGame {
    Tarsel::ScoreType type;
    const char* scene;
    const char* loaded;
};

class BootedGame : public Boot, public ::testing::WithParamInterface<SceneGame> {
protected:
    std::shared_ptr<Tarsel::GameInfo> Game() const {
        auto game = std::make_shared<Tarsel::GameInfo>();
        game->scoreType = GetParam().type;
        game->gameMode = Tarsel::GameMode::Practice;
        game->scene = GetParam().scene;
        game->maxShots = 3;
        game->numHoles = 3;
        game->courseId = "forest";
        game->clubTypes = {Tarsel::ClubType::Wood, Tarsel::ClubType::Iron, Tarsel::ClubType::Pitch,
                           Tarsel::ClubType::Putt};
        for (int hole = 1; hole <= 3; ++hole) {
            Tarsel::HolesInfo info;
            info.holeNum = hole;
            info.par = 4;
            info.handicap = hole;
            game->holesInfo.push_back(info);
        }
        return game;
    }
};

TEST_P(BootedGame, TheSceneStartsItsGameAndTheGameReturnsToTheMenu) {
    StartProgram();
    int menuStarts = 0;
    int turns = 0;
    ASSERT_TRUE(RunUntil([&] { return Tarsel::GameEvents::instance() != nullptr; }, 5, kFrame));
    auto* events = Tarsel::GameEvents::instance();
    engine::Subscription menus = events->onMenuStarted.Subscribe([&] { ++menuStarts; });
    engine::Subscription turn = events->onNextTurn.Subscribe([&] { ++turns; });
    ASSERT_TRUE(RunUntil([&] { return menuStarts == 1; }, 20, kFrame));

    GolfManager::instance()->GoPlay(Game());
    ASSERT_TRUE(RunUntil([&] { return turns > 0; }, 2000, kFrame));
    EXPECT_EQ(GolfLoader::instance()->CurrentScene(), GetParam().loaded);
    EXPECT_FALSE(GolfManager::instance()->IsMainMenu());

    GolfManager::instance()->GoMainMenu();
    ASSERT_TRUE(RunUntil([&] { return menuStarts == 2; }, 2000, kFrame));
    EXPECT_EQ(GolfLoader::instance()->CurrentScene(), "Forest");
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    ForestScenes, BootedGame,
    ::testing::Values(SceneGame{Tarsel::ScoreType::Classic, "ForestClassic", "ForestClassic1"},
                      SceneGame{Tarsel::ScoreType::Distance, "ForestDR", "ForestDR"},
                      SceneGame{Tarsel::ScoreType::PuttingGreen, "ForestPG", "ForestPG"},
                      SceneGame{Tarsel::ScoreType::Minigolf, "ForestMG", "ForestMG"},
                      SceneGame{Tarsel::ScoreType::Points, "ForestZELK", "ForestZELK"}),
    [](const ::testing::TestParamInfo<SceneGame>& info) {
        return engine::EnumName(info.param.type);
    });

}  // namespace
