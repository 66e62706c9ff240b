/*
 * Boots the game from its GameLogic scene and checks what start-up, the menus and a short round
 * leave behind. StartProgram only requests the load; RunUntil then steps frames until a condition
 * holds or a frame limit runs out, so progress is polled rather than assumed. The tests reach the
 * running program through its singletons (loader, player, menu and golf managers), which can still
 * be null in the first frames. Anything start-up has to see, such as the kiosk switch or the
 * scripted XR runtime, is put in place before StartProgram. BootedGame reuses the same start to
 * play one round per score type and come back to the menu.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/AdminConfig.h"
#include "account/DebugPublicity.h"
#include "account/LocationLauncher.h"
#include "account/NewsViewer.h"
#include "account/PlayerManager.h"
#include "account/ResourceLoader.h"
#include "core/LogSaver.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/xr/ScriptedRuntime.h"
#include "engine/xr/XR.h"
#include "platform/MenuManager.h"
#include "platform/User.h"
#include "platform/VRController.h"
#include "platform/WebView.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneSettings.h"
#include "social/ClubHouseManager.h"
#include "social/ClubHouseMenus.h"
#include "social/EventShowManager.h"
#include "social/EventShowMenus.h"
#include "tests/support/GameProgram.h"
#include "tests/support/Laser.h"

namespace {

using Tarsel::GolfLoader;
using Tarsel::GolfManager;

// The program's own start-up in a test world: "GameLogic" loaded as the only scene, with every
// service root pointing at the embedded stand-in services, as `golf` does.
class Boot : public golftest::GameProgram {
protected:
    // The load is asynchronous: nothing of the scene can be relied on when this returns, so
    // callers follow it with RunUntil before they touch a manager.
    void StartProgram() { world().scenes().LoadAsync("GameLogic", engine::LoadSceneMode::Single); }

    // Polled from the first frame on, when the player manager may not exist yet; a missing manager
    // counts as not logged in instead of being dereferenced.
    bool LoggedIn() {
        Tarsel::PlayerManager* players = Tarsel::PlayerManager::instance();
        return players != nullptr && players->IsLoggedIn();
    }
};

TEST_F(Boot, LoadsTheMenuSceneBesideGameLogicAndLogsTheDevelopmentUserIn) {
    StartProgram();
    // The loader comes up with GameLogic and then brings in the menu scene, all within 20 frames.
    // The null check keeps the early polls from dereferencing a loader that is not there yet.
    ASSERT_TRUE(RunUntil(
        [&] {
            GolfLoader* loader = GolfLoader::instance();
            return loader != nullptr && loader->CurrentScene() == "Forest";
        },
        20, kFrame));
    EXPECT_NE(world().scenes().GetByName("GameLogic"), nullptr);
    // Forest is loaded second, yet it has to be the active scene, while GameLogic stays loaded
    // beside it.
    EXPECT_EQ(world().scenes().active()->name(), "Forest");
    EXPECT_TRUE(GolfManager::instance()->IsMainMenu());

    // Counts polls of the condition, for the printed figure only; no check depends on it.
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
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty error list.
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

TEST_F(Boot, TheKioskSwitchStartsTheGameOnTheDeviceChoice) {
    // Set before the load is requested, so that the switch already stands when the scene's objects
    // start.
    Tarsel::Scenes::SceneSettings::Current().eventShow = true;
    StartProgram();
    Tarsel::EventShowManager* kiosk = nullptr;
    // The condition stores the manager in kiosk as it polls, so a successful wait also guarantees
    // that the pointer used below is not null.
    ASSERT_TRUE(RunUntil(
        [&] {
            kiosk = Tarsel::EventShowManager::instance();
            // The menu handle is tested before it is followed, and activeInHierarchy also demands
            // that the menu's parents are active, so a menu switched on under a hidden parent does
            // not end the wait.
            return kiosk != nullptr && kiosk->deviceMenu &&
                   kiosk->deviceMenu->gameObject().activeInHierarchy();
        },
        2000, kFrame));
    EXPECT_TRUE(kiosk->IsEventShow());
    EXPECT_EQ(kiosk->txtEvent->text(), "South Africa 2022");
}

TEST_F(Boot, TheClubHousesPlayersScreenAndModeSelectionArePlacedInTheGame) {
    StartProgram();
    ASSERT_TRUE(
        RunUntil([&] { return Tarsel::ClubHouseManager::instance() != nullptr; }, 20, kFrame));
    Tarsel::ClubHouseManager& house = *Tarsel::ClubHouseManager::instance();
    // These two are assertions, not expectations, because the lines below go through both handles.
    ASSERT_TRUE(house.clubMenuV2);
    ASSERT_TRUE(house.clubMenuV2->playersMenu);
    auto* row =
        house.clubMenuV2->playersMenu->gameObject().GetComponentInChildren<Tarsel::PlayerTableRow>(
            true);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->playerProfile) << "a nick opens the player's profile";
    EXPECT_TRUE(row->playerNotifications) << "friendship notices reach the player";
    EXPECT_NE(engine::FindObjectOfType<Tarsel::ModeSelectionMenu>(true), nullptr);
    // The lobby selection leads to the players screen too.
    ASSERT_TRUE(house.clubSelectionMenu);
    EXPECT_NE(house.clubSelectionMenu->transform().Find("ButtonPlayers"), nullptr);
}

TEST_F(Boot, EveryBuildSceneIsFoundUnderItsPath) {
    for (const char* name : {"GameLogic", "Forest", "ForestClassic1", "ForestClassic2",
                             "ForestClassic3", "ForestDR", "ForestPG", "ForestMG", "ForestZELK"}) {
        // A round trip: the name gives a path, and the scene registered under that path must give
        // the same name back. The path is printed on failure because the loop does not otherwise
        // say which scene broke.
        const std::string path = GolfLoader::GetPathForSceneName(name, false);
        EXPECT_EQ(world().scenes().RegisteredName(path), name) << path;
    }
    // The round trip above would still pass if the paths and the registry changed together, so one
    // path is pinned literally.
    EXPECT_EQ(GolfLoader::GetPathForSceneName("ForestClassic2", false),
              "Assets/Vantor/Courses/Forest/Scenes/ForestClassic2.scene");
}

using golftest::AimLaserAt;
using golftest::ClickLaser;
using golftest::ClickWithLaser;

// The main menu of the game's own "GameLogic" scene, pointed at with the controller's laser: the
// scripted runtime turns the right hand (whose tip the laser leaves from) to the button and
// presses the click button.
TEST_F(Boot, TheLaserClicksAMainMenuButtonAndItsScreenOpens) {
    // Installed before the program starts, so the game runs on the scripted hands from its first
    // frame. Install takes ownership and returns the runtime now in place; the downcast holds only
    // because that is the object just handed over.
    auto& scripted = static_cast<engine::xr::ScriptedRuntime&>(
        engine::xr::Install(std::make_unique<engine::xr::ScriptedRuntime>()));
    StartProgram();
    ASSERT_TRUE(RunUntil([&] { return LoggedIn(); }, 2000, kFrame));
    Tarsel::MenuManager* menus = Tarsel::MenuManager::main();
    ASSERT_NE(menus, nullptr);
    ASSERT_NE(menus->GetCurrentMenu(), nullptr);
    ASSERT_EQ(menus->GetCurrentMenu()->gameObject().name(), "MainMenu");

    engine::Vector3 hand;
    // Also writes the position it gave the hand into the last argument, which the check below
    // compares with the laser's origin.
    AimLaserAt(scripted, "Canvas/MainMenu/ButtonStore", world(), &hand);
    ASSERT_NE(Tarsel::VRController::helper(), nullptr);
    engine::Transform* laser = Tarsel::VRController::helper()->GetLaserOrigin();
    ASSERT_NE(laser, nullptr);
    EXPECT_LT((laser->position() - hand).magnitude(), 1e-3f);  // the laser follows the hand
    ClickLaser(scripted, world());
    ASSERT_NE(menus->GetCurrentMenu(), nullptr);
    EXPECT_EQ(menus->GetCurrentMenu()->gameObject().name(), "MenuStore");
    EXPECT_EQ(engine::SceneObject::Find("Canvas/MainMenu"), nullptr);  // closed under the store
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

// Names from the bottom of the stack to the current menu. An entry whose menu is gone becomes a
// marker, so a stale entry shows up as a readable mismatch instead of a null dereference.
std::vector<std::string> HistoryNames(const Tarsel::MenuManager& menus) {
    std::vector<std::string> names;
    for (const auto& menu : menus.history()) {
        names.push_back(menu ? menu->gameObject().name() : "<destroyed>");
    }
    return names;
}

// The stack walked with the laser alone: a screen, a screen of that screen, the shared back
// button, the shared home button.
TEST_F(Boot, TheLaserWalksTheMenuStackOpenSubmenuBackHome) {
    auto& scripted = static_cast<engine::xr::ScriptedRuntime&>(
        engine::xr::Install(std::make_unique<engine::xr::ScriptedRuntime>()));
    StartProgram();
    ASSERT_TRUE(RunUntil([&] { return LoggedIn(); }, 2000, kFrame));
    Tarsel::MenuManager* menus = Tarsel::MenuManager::main();
    ASSERT_NE(menus, nullptr);
    using Names = std::vector<std::string>;
    // The parentheses around the list are needed: the macro would otherwise split it at the commas
    // between its braces. The stack checks are assertions because each later click needs the
    // screen the previous one opened.
    ASSERT_EQ(HistoryNames(*menus), (Names{"MainMenu"}));
    EXPECT_EQ(engine::SceneObject::Find("Canvas/ButtonBack"), nullptr);  // nothing to go back to

    ClickWithLaser(scripted, "Canvas/MainMenu/ButtonStore", world());
    ASSERT_EQ(HistoryNames(*menus), (Names{"MainMenu", "MenuStore"}));
    ClickWithLaser(scripted, "Canvas/MenuStore/ButtonClubs", world());
    ASSERT_EQ(HistoryNames(*menus), (Names{"MainMenu", "MenuStore", "MenuStoreClubs"}));
    // Find returns null for a closed menu even though it still exists: the history just above
    // names MenuStore rather than marking it destroyed.
    EXPECT_EQ(engine::SceneObject::Find("Canvas/MenuStore"), nullptr);  // closed under the clubs

    ClickWithLaser(scripted, "Canvas/ButtonBack", world());
    ASSERT_EQ(HistoryNames(*menus), (Names{"MainMenu", "MenuStore"}));
    EXPECT_NE(engine::SceneObject::Find("Canvas/MenuStore"), nullptr);  // reopened
    EXPECT_EQ(engine::SceneObject::Find("Canvas/MenuStoreClubs"), nullptr);

    // Goes two levels deep again so that home has something to skip: the stack drops from three
    // entries to MainMenu alone, where back would have stopped at MenuStore.
    ClickWithLaser(scripted, "Canvas/MenuStore/ButtonClubs", world());
    ClickWithLaser(scripted, "Canvas/ButtonHome", world());
    EXPECT_EQ(HistoryNames(*menus), (Names{"MainMenu"}));
    EXPECT_NE(engine::SceneObject::Find("Canvas/MainMenu"), nullptr);
    EXPECT_EQ(engine::SceneObject::Find("Canvas/MenuStoreClubs"), nullptr);
    EXPECT_EQ(engine::SceneObject::Find("Canvas/ButtonBack"), nullptr);
    // Shown again, the header shows the logged-in player's club set (none stored: the basic one).
    EXPECT_NE(engine::SceneObject::Find("Canvas/MainMenu/ClubSet/Basic"), nullptr);
    EXPECT_EQ(engine::SceneObject::Find("Canvas/MainMenu/ClubSet/Veltro"), nullptr);
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

// One row of the round test: the scene name the game asks for and the one the loader must report.
// They differ for the classic course, where ForestClassic is loaded as ForestClassic1; the other
// rows name the same scene twice.
struct SceneGame {
    Tarsel::ScoreType type;
    const char* scene;
    const char* loaded;
};

class BootedGame : public Boot, public ::testing::WithParamInterface<SceneGame> {
protected:
    // Builds a three-hole practice round for the current parameter. numHoles and the entries of
    // holesInfo are set separately and have to agree. Holes count from 1, and each takes its own
    // number as handicap, so the round has handicaps 1, 2 and 3, all at par 4.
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
    // Waits just long enough for the event hub to exist, since the subscriptions must be in place
    // before the first menu start; a later one would miss it and the count would never reach 1 in
    // time.
    ASSERT_TRUE(RunUntil([&] { return Tarsel::GameEvents::instance() != nullptr; }, 5, kFrame));
    auto* events = Tarsel::GameEvents::instance();
    engine::Subscription menus = events->onMenuStarted.Subscribe([&] { ++menuStarts; });
    engine::Subscription turn = events->onNextTurn.Subscribe([&] { ++turns; });
    ASSERT_TRUE(RunUntil([&] { return menuStarts == 1; }, 20, kFrame));

    GolfManager::instance()->GoPlay(Game());
    // A turn being given is the sign that the round is really under way; GoPlay alone does not
    // show that the scene has loaded.
    ASSERT_TRUE(RunUntil([&] { return turns > 0; }, 2000, kFrame));
    EXPECT_EQ(GolfLoader::instance()->CurrentScene(), GetParam().loaded);
    EXPECT_FALSE(GolfManager::instance()->IsMainMenu());

    GolfManager::instance()->GoMainMenu();
    // The count runs on from the first menu start, so 2 means that the menu started again after
    // the round.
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
        // GoogleTest needs a unique name for each case and takes it from the score type here, so a
        // second row with the same score type would clash.
        return engine::EnumName(info.param.type);
    });

}  // namespace

TEST_F(Boot, TheMenuSceneCarriesTheLaunchersClubSetChain) {
    StartProgram();
    ASSERT_TRUE(RunUntil([&] { return LoggedIn(); }, 2000, kFrame));
    auto* launcher = engine::FindObjectOfType<Tarsel::LocationLauncher>(true);
    ASSERT_NE(launcher, nullptr);
    // Checked before at(), which throws on a missing key; the size is asserted before front() for
    // the same kind of reason.
    ASSERT_EQ(launcher->menuIndex().count("ClubSets"), 1u);
    const auto& chain = launcher->menuIndex().at("ClubSets");
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain.front()->gameObject().name(), "MenuStoreClubsNew");
    EXPECT_TRUE(log().Contains("Location Launcher: No deep link has been defined"));
}

TEST_F(Boot, TheMainMenuAsksForTheNewsAndTheFrontDoorSettingsAreInTheMenuScene) {
    StartProgram();
    ASSERT_TRUE(RunUntil([&] { return LoggedIn(); }, 2000, kFrame));
    auto* viewer = engine::FindObjectOfType<Tarsel::NewsViewer>(true);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->transform().parent()->gameObject().name(), "MainMenu");
    ASSERT_TRUE(viewer->webView);
    // The stand-in holds no news: once the main menu has asked, the viewer puts itself away.
    ASSERT_TRUE(viewer->transform().parent()->gameObject().activeInHierarchy());
    // activeSelf is the viewer's own switch, so hiding the main menu around it would not satisfy
    // this wait.
    EXPECT_TRUE(RunUntil([&] { return !viewer->gameObject().activeSelf(); }, 2000, kFrame));
    // Tells the quiet case of no news apart from a failed request, which could also leave no news
    // on show.
    EXPECT_FALSE(log().Contains("Error retrieving news"));

    auto* resources = Tarsel::ResourceLoader::instance();
    ASSERT_NE(resources, nullptr);
    EXPECT_TRUE(resources->showStore);
    EXPECT_NE(engine::FindObjectOfType<Tarsel::AdminConfig>(true), nullptr);
    EXPECT_NE(engine::FindObjectOfType<Tarsel::DebugPublicity>(true), nullptr);
}

TEST_F(Boot, TheLogSaverCapturesFromTheStartWithItsSecretsHiddenAndLeavesButtonOneToTheMenus) {
    StartProgram();
    ASSERT_TRUE(RunUntil([&] { return LoggedIn(); }, 2000, kFrame));
    auto* saver = engine::FindObjectOfType<Tarsel::LogSaver>(true);
    ASSERT_NE(saver, nullptr);
    EXPECT_FALSE(saver->sendOnButtonOne);
    ASSERT_TRUE(saver->msgCanvas);
    EXPECT_FALSE(saver->msgCanvas->activeSelf());
    EXPECT_FALSE(saver->logs.empty());
    // Goes through the ordinary log and is read back as the saver's newest entry, which shows both
    // that the saver is listening and that the text after "token=" was replaced. Nothing may log
    // between these two lines, or back() would be another entry.
    engine::Log::Info("session token=abc123xyz");
    EXPECT_NE(saver->logs.back().find("token=[hidden]"), std::string::npos);
}
