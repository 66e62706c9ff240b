/*
 * Checks the way back from a game to the menu scene: what GoMainMenu resets at once, what the menu
 * start sets up later, and which menus are open afterwards. The fixture counts menu starts and
 * ball stops through event subscriptions, and the tests run the world until those counts and the
 * loader's scene show that a step is complete. Most of the return happens over several frames, so
 * a check made right after the call covers just its immediate part.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "displays/PlayPanel.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "platform/MenuBase.h"
#include "platform/MenuManager.h"
#include "presentation/CameraManager.h"
#include "presentation/SoundSM.h"
#include "round/EventManager.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicBase.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/ServeZone.h"
#include "tests/support/ClubAim.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

// Stands in for a commentary that fails, to show that its exception does not stop the return.
class SilentCommentary : public SoundSM {
public:
    void OnGoMainMenu() override { throw std::runtime_error("narrator missing"); }
};

// Games that end back in the menu scene "Forest", and what every menu start sets up.
class MenuReturnTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        menuStarts_ = gameEvents().onMenuStarted.Subscribe([this] { ++menuStarts; });
        stops_ = gameEvents().onStopBall.Subscribe([this] { ++stops; });
    }
    // Back in the menu scene, its start run (the first with its version gate and login, before
    // the player may start a game).
    bool InMenu(int starts) {
        return RunUntil(
            [&] {
                return loader().CurrentScene() == "Forest" && menuStarts >= starts && LoggedIn();
            },
            200);
    }
    MenuBase& Menu(const std::string& name) {
        engine::SceneObject& object = Create(name);
        // Inactive before the component is added, so the menu begins closed and is opened through
        // the menu manager.
        object.SetActive(false);
        return object.AddComponent<MenuBase>();
    }
    // The names run from the bottom of the history upwards, with the main menu first.
    std::vector<std::string> History() const {
        std::vector<std::string> names;
        for (const auto& menu : MenuManager::main()->history()) {
            names.push_back(menu->gameObject().name());
        }
        return names;
    }
    // One ball of a practice range game, from the trigger's release to its stop.
    void PlayOneBall() {
        golftest::SetTheBallAtServeZone(*this);
        ASSERT_TRUE(ball().IsPlaced()) << "the main action put the ball down";
        gm().OnClubHit();
        ASSERT_TRUE(ball().IsHit());
        ball().transform().SetPosition(engine::Vector3(0.0f, 0.0f, 120.0f));
        // Taken before the stop is requested, so that a stop event raised during the call is
        // counted too.
        const int before = stops;
        ball().SetStateStop(false);
        ASSERT_TRUE(RunUntil([&] { return stops > before; }, 100));
    }

    int menuStarts = 0;
    int stops = 0;
    // Declared after the counters their callbacks change, so they are destroyed before them.
    engine::Subscription menuStarts_;
    engine::Subscription stops_;
};

TEST_F(MenuReturnTest, APracticeBallOnTheRangeAndBackToTheMenu) {
    gm().GoMainMenu();
    ASSERT_TRUE(InMenu(1));
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Distance, GameMode::Practice)));
    EXPECT_EQ(loader().CurrentScene(), "ForestDR");

    PlayOneBall();
    EXPECT_EQ(gm().GetScoreLogic()->GetShotNum(), 1);
    EXPECT_TRUE(gm().OnMainAction(false)) << "practice: the ball can be set again";

    // A value other than 1 makes the reset by the return visible.
    engine::Time::SetTimeScale(2.5f);
    gm().GoMainMenu();
    EXPECT_TRUE(log().Contains("Go main menu"));
    EXPECT_TRUE(gm().IsMainMenu());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_TRUE(InMenu(2));
    EXPECT_EQ(world().scenes().GetByName("ForestDR"), nullptr);
    EXPECT_TRUE(ball().IsWait());
    EXPECT_FALSE(serveZone().IsVisible());
    // The menu scene of this fixture has no demo camera: the selection is asked for and the
    // empty slot leaves the last selection in place.
    EXPECT_TRUE(log().Contains("Camera select: 0"));
    EXPECT_FALSE(playPanel().gameObject().activeSelf());
    EXPECT_EQ(turns().GetTurnData().turnOrder.size(), 0u) << "a fresh turn record";
    EXPECT_FALSE(gm().paused);
    EXPECT_EQ(History(), (std::vector<std::string>{"MainMenu"}));
}

TEST_F(MenuReturnTest, TheMenuHistoryOfTheGamesStartIsReopened) {
    gm().GoMainMenu();
    ASSERT_TRUE(InMenu(1));
    // This menu is open when the game starts. During the game the history holds just PlayMenu, and
    // the return puts the earlier menu back on top of MainMenu.
    menus().Open(Menu("MenuPracticeSetup"));
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Distance, GameMode::Practice)));
    EXPECT_EQ(History(), (std::vector<std::string>{"PlayMenu"}));
    gm().GoMainMenu();
    ASSERT_TRUE(InMenu(2));
    EXPECT_EQ(History(), (std::vector<std::string>{"MainMenu", "MenuPracticeSetup"}));

    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Distance, GameMode::Practice)));
    gm().showAd = true;
    // The argument asks for the remembered menus to be dropped, so MenuPracticeSetup, open again
    // before this game, does not come back.
    gm().GoMainMenu(true);
    EXPECT_FALSE(gm().showAd);
    ASSERT_TRUE(InMenu(3));
    EXPECT_EQ(History(), (std::vector<std::string>{"MainMenu"})) << "dropped on request";
}

TEST_F(MenuReturnTest, AnOnlineGameReturnsToAFreshHistory) {
    gm().GoMainMenu();
    ASSERT_TRUE(InMenu(1));
    menus().Open(Menu("MenuLobby"));
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Distance, GameMode::Practice)));
    // Set after the start, so the game begins as practice and just the return sees an online game.
    gm().gameMode = GameMode::Online;
    gm().GoMainMenu();
    ASSERT_TRUE(InMenu(2));
    EXPECT_EQ(History(), (std::vector<std::string>{"MainMenu"}));
}

TEST_F(MenuReturnTest, ReturningWhileTheMenuSceneIsLoadedRestartsIt) {
    gm().GoMainMenu();
    ASSERT_TRUE(InMenu(1));
    const engine::Scene* forest = world().scenes().GetByName("Forest");
    gm().GoMainMenu();
    ASSERT_TRUE(InMenu(2));
    // The same scene object is still there: it was restarted in place and not loaded anew, so the
    // count of menu starts is the sign that something happened.
    EXPECT_EQ(world().scenes().GetByName("Forest"), forest);
}

// The menu is asked for while the cover of a game's scene load is still closing: the loaded
// scene is still "Forest", so the return restarts it, and that must neither stall the load nor
// leave the player in the game's scene.
TEST_F(MenuReturnTest, ReturningWhileAGameSceneIsStillBeingLoadedEndsInTheMenuScene) {
    gm().GoMainMenu();
    ASSERT_TRUE(InMenu(1));
    gm().GoPlay(MakeGame(ScoreType::Distance, GameMode::Practice));
    // Makes sure that the second request really falls into the running load.
    ASSERT_TRUE(loader().swapping());
    gm().GoMainMenu();
    ASSERT_TRUE(
        RunUntil([&] { return !loader().swapping() && loader().CurrentScene() == "Forest"; }, 300));
    EXPECT_EQ(world().scenes().GetByName("ForestDR"), nullptr);
    EXPECT_TRUE(gm().IsMainMenu());
    EXPECT_EQ(menuStarts, 2);
    EXPECT_FALSE(gm().paused);
    // GoogleTest evaluates the message only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

TEST_F(MenuReturnTest, AnOverrideTakesTheReturnsPlaceEntirely) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Distance, GameMode::Competition)));
    int overrides = 0;
    gm().goMainMenuOverride = [&] { ++overrides; };
    // Must stay 2.5: with an override set, not even the time scale is reset.
    engine::Time::SetTimeScale(2.5f);
    gm().GoMainMenu();
    // Leaves time for a scene change that must not come.
    Step(50);
    EXPECT_EQ(overrides, 1);
    EXPECT_EQ(loader().CurrentScene(), "ForestDR");
    EXPECT_EQ(engine::Time::timeScale(), 2.5f);
    EXPECT_FALSE(gm().IsMainMenu());
    EXPECT_EQ(menuStarts, 0);
}

TEST_F(MenuReturnTest, ACustomStartActionRunsOnceAtTheNextMenuStart) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Distance, GameMode::Competition)));
    std::vector<std::string> seen;
    // The action notes how many menu starts it has seen and which menu lies at the bottom. It must
    // find one start and MainMenu, so it runs after the menu has been set up.
    gm().GoMainMenuEx(false, false, [&] {
        seen.push_back("action after " + std::to_string(menuStarts) + " menu start(s), " +
                       History().front());
    });
    EXPECT_TRUE(seen.empty()) << "not before the menu has started";
    ASSERT_TRUE(InMenu(1));
    // A second return without an action: if the first were kept, seen would gain another entry.
    gm().GoMainMenu();
    ASSERT_TRUE(InMenu(2));
    EXPECT_EQ(seen, (std::vector<std::string>{"action after 1 menu start(s), MainMenu"}));
    EXPECT_FALSE(gm().onMenuStartedAction);
}

TEST_F(MenuReturnTest, AFailingCommentaryIsLoggedAndTheReturnGoesOn) {
    // Replaced before the game starts, so the return calls the failing commentary.
    events().soundSM = &Create("Commentary2").AddComponent<SilentCommentary>();
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Distance, GameMode::Competition)));
    gm().GoMainMenu();
    EXPECT_TRUE(log().Contains("OnGoMainMenu. Comments error: narrator missing"));
    ASSERT_TRUE(InMenu(1));
}

}  // namespace
