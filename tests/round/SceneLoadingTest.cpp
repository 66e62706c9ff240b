/*
 * Drives scene swaps through the loader of a simulated game and checks what they leave behind: the
 * loaded scene, its base name, the pause flag, the number of menu starts and the log. A swap
 * spreads over many frames. The cover closes, the old scene goes, the new one arrives from the
 * build or the catalogue, and then the caller's action or the menu start runs. The tests therefore
 * step the world until a condition holds or a limit is reached. A second fixture adds a scene of
 * platform and VR managers, whose start-up ends by loading the default scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentCatalogue.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "platform/FadeScreen.h"
#include "platform/PlatformAPI.h"
#include "platform/SettingsDummy.h"
#include "platform/User.h"
#include "platform/VRApi.h"
#include "platform/VRApiSetup.h"
#include "platform/VRSystem.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

// The game scenes swapped beside the managers: from the build, from the content catalogue
// (with its high-definition variants) and at the program's start-up.
class SceneLoadingTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The lambda writes to this fixture, so the fixture holds the subscription beside the
        // counter. The count begins at zero in each test because gtest builds a new fixture object
        // for every one.
        menuStarts_ = gameEvents().onMenuStarted.Subscribe([this] { ++menuStarts; });
    }
    // Steps the world until the loader names that scene as current, and returns false if the limit
    // of 200 comes first. It does not wait for the cover to open again, so a test that needs this
    // waits for the loading screen or for swapping() itself.
    bool Loaded(const std::string& name) {
        return RunUntil([&] { return loader().CurrentScene() == name; }, 200);
    }
    // A catalogue scene marked with an object of that name.
    void AddToCatalogue(const std::string& address, const std::string& marker) {
        // The marker is captured by value because the builder runs when the scene is loaded, after
        // this call has returned. Finding the marker object later tells a catalogue scene from a
        // build scene of the same name.
        engine::ContentCatalogue::Get().RegisterScene(address, [marker](engine::Scene& scene) {
            scene.CreateObject(marker);
            golftest::GameSceneBuilder().Build(scene, golftest::GameSceneBuilder::Kind::Range);
        });
    }
    // The game's VR layer reports a device with HD assets.
    void UseHDAssets() {
        VRApi* vr = VRApi::instance();
        // A fatal assertion in a helper leaves only the helper. The test body would carry on
        // without HD assets, with the failure already recorded.
        ASSERT_NE(vr, nullptr);
        vr->usesHDAssets = true;
    }

    int menuStarts = 0;
    engine::Subscription menuStarts_;
};

// The Classic score type makes the loader join the name and the hole number: "ForestClassic" and 5
// give the scene "ForestClassic5", while sceneBaseName stays "ForestClassic".
TEST_F(SceneLoadingTest, CoursePlayLoadsTheHoleSceneAndKeepsTheBaseName) {
    gm().scoreType = ScoreType::Classic;
    int started = 0;
    loader().LoadScene(
        "ForestClassic", [&] { ++started; }, 5);
    // No frame has been stepped yet, so the pause has to be set inside LoadScene itself and not by
    // a later update.
    EXPECT_TRUE(gm().paused) << "paused while the view is covered";
    ASSERT_TRUE(Loaded("ForestClassic5"));
    EXPECT_EQ(loader().sceneBaseName, "ForestClassic");
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(loader().onLoaded) << "used once";
    EXPECT_EQ(menuStarts, 0) << "the action replaces the scene start";
    EXPECT_FALSE(gm().paused);
    EXPECT_EQ(world().scenes().active()->name(), "ForestClassic5");
}

TEST_F(SceneLoadingTest, OutsideCoursePlayTheNameIsLoadedAsItIs) {
    // The name without a hole number is registered here so that the load can succeed. With the
    // Distance type the 5 passed below is not appended.
    sceneBuilder().Register(world().scenes(), "ForestClassic",
                            golftest::GameSceneBuilder::Kind::Course);
    gm().scoreType = ScoreType::Distance;
    loader().LoadScene("ForestClassic", nullptr, 5);
    ASSERT_TRUE(Loaded("ForestClassic"));
}

TEST_F(SceneLoadingTest, WithoutAnActionTheSceneStartsTheMenu) {
    loader().LoadScene("Forest", nullptr, 0);
    ASSERT_TRUE(Loaded("Forest"));
    EXPECT_EQ(menuStarts, 1);
    EXPECT_EQ(gm().sceneInitializer.get(), loader().GetSceneInitializer());
    // The loader can name the new scene while the cover is still up, so the opening is waited for
    // separately.
    ASSERT_TRUE(RunUntil([&] { return !loadingScreen().gameObject().activeSelf(); }, 50))
        << "uncovered after the load";

    loader().LoadScene("ForestDR", nullptr, 0);
    ASSERT_TRUE(Loaded("ForestDR"));
    EXPECT_EQ(world().scenes().GetByName("Forest"), nullptr) << "the previous scene is gone";
    EXPECT_TRUE(log().Contains("Previous scene unloaded"));
    EXPECT_TRUE(log().Contains("Unused assets unloaded"));
}

TEST_F(SceneLoadingTest, TheSceneFillsTheViewOnlyAfterTheCoverHasClosed) {
    // Slow speeds stretch the cover. 150 steps of 0.02 s make 3 s, when the scene must still be
    // absent. One unit at each speed takes 1/0.3 + 1/1.0, about 4.33 s, which is just above the
    // 4.2 s checked at the end. That check reads the engine's clock and not the time since
    // LoadScene, so stepping the world before the load would weaken it.
    loadingScreen().backgroundSpeed = 0.3f;
    loadingScreen().imageSpeed = 1.0f;
    loader().LoadScene("ForestDR", nullptr, 0);
    Step(150);  // 3 s: still covering
    EXPECT_EQ(world().scenes().GetByName("ForestDR"), nullptr);
    ASSERT_TRUE(Loaded("ForestDR"));
    EXPECT_GT(engine::Time::time(), 4.2f);
}

TEST_F(SceneLoadingTest, ABuildSceneNeverConsultsTheCatalogue) {
    // The catalogue gets an entry under the very path the loader would build for this name, so a
    // lookup would succeed. The missing marker then shows that the build scene was taken without
    // one.
    AddToCatalogue(GolfLoader::GetPathForSceneName("ForestDR", false), "Catalogue");
    loader().LoadScene("ForestDR", nullptr, 0);
    ASSERT_TRUE(Loaded("ForestDR"));
    EXPECT_FALSE(loader().loadedFromBundle);
    EXPECT_EQ(engine::SceneObject::Find("Catalogue"), nullptr);
}

TEST_F(SceneLoadingTest, OnAnHDDeviceABuildSceneWithoutHDVariantIsTheBuildOne) {
    UseHDAssets();
    loader().LoadScene("ForestDR", nullptr, 0);
    ASSERT_TRUE(Loaded("ForestDR"));
    EXPECT_FALSE(loader().loadedFromBundle);
    // The missing HD variant must not be logged as an error when the build already has the scene.
    EXPECT_TRUE(log().errors().empty());
}

TEST_F(SceneLoadingTest, TheCatalogueGivesTheHDVariantOnADeviceWithHDAssets) {
    UseHDAssets();
    // Both variants are registered, so the test shows a choice and not merely what was available.
    // The HD path differs twice: an extra HD folder and an HD prefix on the file name.
    AddToCatalogue("Assets/Vantor/HD/Common/Scenes/HDTropicalDR.scene", "CatalogueHD");
    AddToCatalogue("Assets/Vantor/Common/Scenes/TropicalDR.scene", "Catalogue");
    loader().LoadScene("TropicalDR", nullptr, 0);
    ASSERT_TRUE(RunUntil([&] { return loader().loadedFromBundle; }, 200));
    EXPECT_NE(engine::SceneObject::Find("CatalogueHD"), nullptr);
    EXPECT_EQ(engine::SceneObject::Find("Catalogue"), nullptr);
    EXPECT_EQ(menuStarts, 1) << "started once, by the catalogue's completion";

    loader().LoadScene("Forest", nullptr, 0);
    ASSERT_TRUE(Loaded("Forest"));
    EXPECT_EQ(engine::ContentCatalogue::Get().loadedSceneCount(), 0u)
        << "unloaded through the catalogue";
}

TEST_F(SceneLoadingTest, AMissingHDVariantFallsBackToTheStandardOneOnce) {
    UseHDAssets();
    // Only the standard path exists. The HD lookup fails first and the standard one then succeeds,
    // which counts as a normal load and logs no error.
    AddToCatalogue("Assets/Vantor/Common/Scenes/TropicalDR.scene", "Catalogue");
    loader().LoadScene("TropicalDR", nullptr, 0);
    ASSERT_TRUE(RunUntil([&] { return loader().loadedFromBundle; }, 200));
    EXPECT_NE(engine::SceneObject::Find("Catalogue"), nullptr);
    EXPECT_TRUE(log().errors().empty());
}

TEST_F(SceneLoadingTest, ASceneFoundNowhereIsReportedAndTheMenuComesBack) {
    UseHDAssets();
    // The flag is cleared first, so that IsMainMenu() at the end can only be true because the
    // failed load put the game back in the menu.
    gm().mainMenu = false;
    loader().LoadScene("TropicalDR", nullptr, 0);
    ASSERT_TRUE(Loaded("Forest"));
    // The HD and the standard lookup both fail, yet the scene is reported once.
    EXPECT_EQ(log().Count("The scene TropicalDR could not be loaded"), 1);
    EXPECT_TRUE(gm().IsMainMenu());
    EXPECT_EQ(menuStarts, 1);
}

TEST_F(SceneLoadingTest, ScenePathsFollowTheCourseAndTheVariant) {
    // The part of the name before "Classic" becomes the course folder, so "ForestClassic3" lies
    // under Courses/Forest. A name without it, such as "ForestDR", lies under Common. The second
    // argument asks for the HD path but has an effect only once the VR layer reports HD assets, so
    // the standard paths are checked before that flag is set.
    EXPECT_EQ(GolfLoader::GetPathForSceneName("ForestClassic3", false),
              "Assets/Vantor/Courses/Forest/Scenes/ForestClassic3.scene");
    EXPECT_EQ(GolfLoader::GetPathForSceneName("ForestClassic3", true),
              "Assets/Vantor/Courses/Forest/Scenes/ForestClassic3.scene")
        << "no HD without HD assets";
    EXPECT_EQ(GolfLoader::GetPathForSceneName("ForestDR", false),
              "Assets/Vantor/Common/Scenes/ForestDR.scene");
    UseHDAssets();
    EXPECT_EQ(GolfLoader::GetPathForSceneName("ForestClassic3", true),
              "Assets/Vantor/HD/Courses/Forest/Scenes/HDForestClassic3.scene");
    EXPECT_EQ(GolfLoader::GetPathForSceneName("DubaiClassic17", true),
              "Assets/Vantor/HD/Courses/Dubai/Scenes/HDDubaiClassic17.scene");
}

TEST_F(SceneLoadingTest, ANameThatIsNoSceneNameIsRefusedBeforeAnyPathIsBuilt) {
    // The names cover an empty one, a parent folder, folder separators, a space and a dot. Each is
    // refused inside the call, before a swap begins, so swapping() is false without a step and the
    // game is not left paused.
    for (const char* name :
         {"", "../Forest", "Common/Scenes/ForestDR", "Forest DR", "Forest.scene"}) {
        loader().LoadScene(name, nullptr, 0);
        EXPECT_FALSE(loader().swapping()) << name;
    }
    Step(20);
    EXPECT_EQ(loader().CurrentScene(), "");
    EXPECT_EQ(log().errors().size(), 5u);
    EXPECT_FALSE(gm().paused);
}

// A game record names its scene (saved games, other players): a name that is refused must not
// leave a game half started in the menu, with nothing loading.
TEST_F(SceneLoadingTest, AGameWhoseSceneNameIsRefusedGoesBackToTheMenu) {
    loader().LoadScene("Forest", nullptr, 0);
    // The menu's own scene is already loaded and has started once. The refused game brings the
    // count to 2 by starting that scene again, and the current scene stays "Forest".
    ASSERT_TRUE(Loaded("Forest"));
    auto game = MakeGame(ScoreType::Distance, GameMode::Practice);
    game->scene = "../Common/Scenes/ForestDR";
    gm().GoPlay(game);
    EXPECT_TRUE(log().Contains("GolfLoader: '../Common/Scenes/ForestDR' is not a scene name"));
    ASSERT_TRUE(RunUntil([&] { return menuStarts == 2; }, 200));
    EXPECT_TRUE(gm().IsMainMenu());
    EXPECT_EQ(loader().CurrentScene(), "Forest");
    EXPECT_FALSE(gm().paused);
    EXPECT_EQ(log().errors().size(), 1u);
}

TEST_F(SceneLoadingTest, ASwapAskedForDuringAnotherFollowsIt) {
    loader().LoadScene("ForestDR", nullptr, 0);
    // One frame lets the first swap get under way, so the second request arrives in the middle of
    // it.
    Step();
    loader().LoadScene("ForestMG", nullptr, 0);
    ASSERT_TRUE(Loaded("ForestMG"));
    EXPECT_EQ(world().scenes().GetByName("ForestDR"), nullptr);
    EXPECT_EQ(menuStarts, 1) << "only the last scene starts";
}

TEST_F(SceneLoadingTest, OfSeveralSwapsAskedForMeanwhileOnlyTheLastLoadsAndRunsItsAction) {
    std::vector<std::string> ran;
    // Nothing is stepped between the three calls. The first opens a swap, the second waits behind
    // it and the third takes the second's place. The actions of the first two are dropped with
    // their scenes.
    loader().LoadScene(
        "ForestDR", [&] { ran.push_back("ForestDR"); }, 0);
    loader().LoadScene(
        "ForestMG", [&] { ran.push_back("ForestMG"); }, 0);
    loader().LoadScene(
        "ForestPG", [&] { ran.push_back("ForestPG"); }, 0);
    ASSERT_TRUE(RunUntil([&] { return !loader().swapping() && !ran.empty(); }, 300));
    // The extra frames give a wrongly kept request time to show itself before the results are
    // read.
    Step(20);
    EXPECT_EQ(ran, (std::vector<std::string>{"ForestPG"}));
    EXPECT_EQ(loader().CurrentScene(), "ForestPG");
    EXPECT_EQ(world().scenes().GetByName("ForestDR"), nullptr);
    EXPECT_EQ(world().scenes().GetByName("ForestMG"), nullptr);
    EXPECT_EQ(menuStarts, 0);
    EXPECT_FALSE(gm().paused);
}

// A restart asked for while the cover of a swap is closing must not take the swap's fade over:
// the swap would never finish and every later load would wait behind it.
TEST_F(SceneLoadingTest, ARestartDuringASwapReloadsTheSceneItWasAskedForAfterIt) {
    loader().LoadScene("Forest", nullptr, 0);
    ASSERT_TRUE(Loaded("Forest"));
    // The empty lambda still counts as an action, so "ForestDR" could not raise a menu start. The
    // 2 expected below is then one start from the first load of "Forest" and one from its restart.
    loader().LoadScene(
        "ForestDR", [] {}, 0);
    loader().RestartScene();  // the caller saw "Forest" as the loaded scene
    ASSERT_TRUE(
        RunUntil([&] { return !loader().swapping() && loader().CurrentScene() == "Forest"; }, 200));
    EXPECT_EQ(world().scenes().GetByName("ForestDR"), nullptr);
    EXPECT_EQ(loader().sceneBaseName, "Forest");
    EXPECT_EQ(menuStarts, 2) << "the restarted scene starts once, by its own start-up";
    EXPECT_TRUE(log().errors().empty());

    loader().LoadScene("ForestMG", nullptr, 0);
    ASSERT_TRUE(Loaded("ForestMG")) << "later swaps still go through";
}

TEST_F(SceneLoadingTest, ARestartOfAHoleDuringASwapKeepsTheHoleAndItsBaseName) {
    gm().scoreType = ScoreType::Classic;
    loader().LoadScene("ForestClassic", nullptr, 2);
    ASSERT_TRUE(Loaded("ForestClassic2"));
    loader().LoadScene("ForestClassic", nullptr, 3);
    // The scene to reload is already called "ForestClassic2". It has to come back under that name,
    // without a second hole number, and with "ForestClassic" still as the base name.
    loader().RestartScene();
    ASSERT_TRUE(RunUntil(
        [&] { return !loader().swapping() && loader().CurrentScene() == "ForestClassic2"; }, 200));
    EXPECT_EQ(loader().sceneBaseName, "ForestClassic");
}

TEST_F(SceneLoadingTest, ARestartAfterTheOldSceneHasGoneIsLeftToTheSwap) {
    loader().LoadScene("Forest", nullptr, 0);
    ASSERT_TRUE(Loaded("Forest"));
    loader().LoadScene("ForestDR", nullptr, 0);
    // An empty current name marks the gap after the old scene has gone and before the new one is
    // in. A restart has nothing to restart there, so "Forest" and "ForestDR" start once each and
    // the count ends at 2.
    ASSERT_TRUE(RunUntil([&] { return loader().CurrentScene().empty(); }, 200));
    loader().RestartScene();
    ASSERT_TRUE(Loaded("ForestDR"));
    Step(20);
    EXPECT_EQ(loader().CurrentScene(), "ForestDR");
    EXPECT_FALSE(loader().swapping());
    EXPECT_EQ(menuStarts, 2);
}

TEST_F(SceneLoadingTest, RestartingStartsTheLoadedSceneAgainWithoutLoading) {
    loader().LoadScene("Forest", nullptr, 0);
    ASSERT_TRUE(Loaded("Forest"));
    // The pointer is only compared, not followed. The same address after the restart shows that
    // the scene object was not replaced.
    const engine::Scene* forest = world().scenes().GetByName("Forest");
    loader().RestartScene();
    EXPECT_EQ(menuStarts, 1) << "behind the cover first";
    ASSERT_TRUE(RunUntil([&] { return menuStarts == 2; }, 50));
    EXPECT_EQ(world().scenes().GetByName("Forest"), forest);
}

// Derives from the loading fixture to reuse Loaded() and the menu-start counter. TEST_F binds a
// test to the fixture it names, so the base's tests do not run again here.
class StartUpTest : public SceneLoadingTest {
protected:
    // A scene of long-lived managers named like the game's: the platform and VR settings.
    void RegisterLogicScene() {
        // Registering only stores the builder. The managers come into being when a test loads
        // "TestLogic", so each test can prepare its state first.
        world().scenes().Register("TestLogic", [](engine::Scene& scene) {
            engine::SceneObject& platform = scene.CreateObject("Platform");
            platform.AddComponent<Platform::PlatformAPI>();
            platform.AddComponent<SettingsDummy>().UserId = "7";
            auto& vr = platform.AddComponent<VRApi>();
            engine::SceneObject& setup = scene.CreateObject("VRSetupOculus");
            setup.AddComponent<VRApiSetup>();
            vr.apiSetups.emplace_back(&setup);
        });
    }
};

TEST_F(StartUpTest, TheLogicSceneStartsThePlatformThenTheVRLayerThenLoadsTheDefaultScene) {
    RegisterLogicScene();
    // Additive loading keeps the managers the fixture has already created. The limit of 5 is tight
    // because the platform and VR layers must be ready as soon as the scene is there.
    world().scenes().LoadAsync("TestLogic", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(RunUntil([&] { return world().scenes().GetByName("TestLogic") != nullptr; }, 5));
    EXPECT_NE(Platform::User::impl(), nullptr);
    EXPECT_NE(VRSystem::impl(), nullptr);
    EXPECT_TRUE(loadingScreen().gameObject().activeSelf()) << "covered at once";
    // The alpha is already at 2 when the logic scene appears, so the cover is set directly and not
    // faded in.
    EXPECT_EQ(loadingScreen().alpha, 2.0f);
    ASSERT_TRUE(Loaded("Forest"));
    EXPECT_EQ(menuStarts, 1);
}

TEST_F(StartUpTest, TheDefaultSceneIsNotLoadedTwice) {
    RegisterLogicScene();
    loader().LoadScene("Forest", nullptr, 0);
    ASSERT_TRUE(Loaded("Forest"));
    const engine::Scene* forest = world().scenes().GetByName("Forest");
    world().scenes().LoadAsync("TestLogic", engine::LoadSceneMode::Additive);
    Step(20);
    EXPECT_EQ(world().scenes().GetByName("Forest"), forest);
    EXPECT_EQ(menuStarts, 1);
}

TEST_F(StartUpTest, InTheEditorWithoutAutoloadNothingIsLoaded) {
    RegisterLogicScene();
    // Editor mode and the cleared autoload flag are both set before the logic scene loads, because
    // its start-up reads them. With no scene arriving, the cover stays up.
    engine::Application::SetRunMode(engine::RunMode::Editor);
    loader().sceneAutoload = false;
    world().scenes().LoadAsync("TestLogic", engine::LoadSceneMode::Additive);
    Step(20);
    EXPECT_EQ(world().scenes().GetByName("Forest"), nullptr);
    EXPECT_TRUE(loadingScreen().gameObject().activeSelf());
}

TEST_F(StartUpTest, AStartUpThatCannotInstallThePlatformStopsWithAnError) {
    // No platform settings are left to start from.
    engine::Destroy(*Platform::PlatformAPI::instance());
    Step();
    world().scenes().Register("BrokenLogic", [](engine::Scene&) {});
    world().scenes().LoadAsync("BrokenLogic", engine::LoadSceneMode::Additive);
    Step(20);
    EXPECT_EQ(log().errors().size(), 1u);
    EXPECT_TRUE(log().Contains("Start-up failed"));
    EXPECT_EQ(world().scenes().GetByName("Forest"), nullptr);
}

}  // namespace
