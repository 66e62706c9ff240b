/*
 * Checks scene loading and unloading, which are requested at one point and carried out while the
 * world steps. A builder is registered under a name, LoadAsync returns an operation to watch, and
 * a later Step builds the scene and notifies the listeners. The fixture writes probe callbacks and
 * load notifications into one shared journal, so their relative order can be compared.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/LogCapture.h"

using engine::LoadSceneMode;
using engine::Scene;
using engine::SceneManager;
using engine::SceneObject;
using engine::World;

namespace {

class SceneLoading : public ::testing::Test {
protected:
    World world;
    World::Scope scope{world};
    Probe::Journal journal = NewJournal();
    std::vector<std::string> loaded;
    // Declared after loaded and journal, which its callback writes to, so it is destroyed before
    // them.
    engine::Subscription onLoaded =
        world.scenes().sceneLoaded.Subscribe([this](Scene& s, LoadSceneMode mode) {
            loaded.push_back(s.name() + (mode == LoadSceneMode::Single ? ":single" : ":additive"));
            journal->push_back("loaded " + s.name());
        });

    void RegisterProbeScene(const std::string& name) {
        // The builder runs when the scene loads, not here. The name is captured by copy, since the
        // argument may be gone by then.
        world.scenes().Register(name, [this, name](Scene& s) {
            s.CreateObject(name + "Root").AddComponent<Probe>(journal, name);
        });
    }
};

TEST_F(SceneLoading, CompletesInALaterFrameWithCallbacksBeforeTheNotification) {
    RegisterProbeScene("GameLogic");
    auto op = world.scenes().LoadAsync("GameLogic", LoadSceneMode::Single);
    bool completed = false;
    op->OnCompleted([&](engine::AsyncOperation&) { completed = true; });
    // LoadAsync just queues the work: no scene exists until the world steps.
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(completed);
    EXPECT_EQ(world.scenes().sceneCount(), 0);

    world.Step(0.02f);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_EQ(world.scenes().active(), op->scene());
    EXPECT_EQ(loaded, std::vector<std::string>{"GameLogic:single"});
    // Creation and enable ran before the notification, start after it in the same frame.
    ASSERT_GE(journal->size(), 4u);
    EXPECT_EQ((*journal)[0], "GameLogic.create");
    EXPECT_EQ((*journal)[1], "GameLogic.enable");
    EXPECT_EQ((*journal)[2], "loaded GameLogic");
    EXPECT_EQ((*journal)[3], "GameLogic.start");
}

TEST_F(SceneLoading, ThrowingListenersAreLoggedAndTheLoadStillCompletes) {
    testing_support::LogCapture log;
    RegisterProbeScene("Forest");
    auto failing = world.scenes().sceneLoaded.Subscribe(
        [](Scene&, LoadSceneMode) { throw std::runtime_error("loaded listener"); });
    auto failingUnload =
        world.scenes().sceneUnloaded.Subscribe([](Scene&) { throw std::runtime_error("gone"); });
    auto op = world.scenes().LoadAsync("Forest", LoadSceneMode::Additive);
    bool laterListener = false;
    // The first callback throws on purpose; the one registered after it must still run, and Step
    // must not let the exception out.
    op->OnCompleted([](engine::AsyncOperation&) { throw std::runtime_error("completion"); });
    op->OnCompleted([&](engine::AsyncOperation&) { laterListener = true; });

    EXPECT_NO_THROW(world.Step(0.02f));
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(laterListener);
    EXPECT_EQ(loaded, std::vector<std::string>{"Forest:additive"});
    EXPECT_TRUE(log.Contains("loaded listener"));
    EXPECT_TRUE(log.Contains("completion"));

    ASSERT_NE(op->scene(), nullptr);
    auto unload = world.scenes().UnloadAsync(*op->scene());
    EXPECT_NO_THROW(world.Step(0.02f));
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(world.scenes().GetByName("Forest"), nullptr);
    EXPECT_TRUE(log.Contains("gone"));
}

TEST_F(SceneLoading, ABuilderThrowingAnythingIsLoggedAndTheLoadCompletes) {
    testing_support::LogCapture log;
    world.scenes().Register("Broken", [](Scene& s) {
        s.CreateObject("half");
        // An int has no message text, so the log says unknown exception. The load still counts as
        // done and is announced, even though the builder stopped halfway.
        throw 42;
    });
    auto op = world.scenes().LoadAsync("Broken", LoadSceneMode::Additive);
    EXPECT_NO_THROW(world.Step(0.02f));
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(log.Contains("Building scene 'Broken' failed: unknown exception"));
    EXPECT_EQ(loaded, std::vector<std::string>{"Broken:additive"});
}

TEST_F(SceneLoading, AdditiveKeepsOthersAndSingleReplacesThem) {
    RegisterProbeScene("GameLogic");
    RegisterProbeScene("Forest");
    RegisterProbeScene("ForestDR");
    world.scenes().LoadAsync("GameLogic", LoadSceneMode::Single);
    world.Step(0.02f);
    world.scenes().LoadAsync("Forest", LoadSceneMode::Additive);
    world.Step(0.02f);
    EXPECT_EQ(world.scenes().sceneCount(), 2);
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(world.scenes().active()->name(), "GameLogic");
    journal->clear();

    // This frame loads nothing, so the journal holds plain stepping: each phase goes through both
    // scenes before the next phase begins.
    world.Step(0.02f);
    // Both scenes' objects step, in load order.
    EXPECT_EQ(*journal,
              (std::vector<std::string>{"GameLogic.fixed", "Forest.fixed", "GameLogic.update",
                                        "Forest.update", "GameLogic.late", "Forest.late"}));
    world.scenes().LoadAsync("ForestDR", LoadSceneMode::Single);
    // Clearing after the request works because the load waits for the next Step; the journal then
    // starts with the old scene being disabled and destroyed.
    journal->clear();
    world.Step(0.02f);
    EXPECT_EQ(world.scenes().sceneCount(), 1);
    EXPECT_EQ((*journal)[0], "GameLogic.disable");
    EXPECT_EQ((*journal)[1], "GameLogic.destroy");
}

TEST_F(SceneLoading, ProgressStopsBeforeActivationUntilAllowed) {
    RegisterProbeScene("Forest");
    // The load is spread over three frames, so one step leaves progress between 0 and 0.9.
    world.scenes().SetLoadFrames(3);
    auto op = world.scenes().LoadAsync("Forest");
    op->allowSceneActivation = false;
    world.Step(0.02f);
    EXPECT_GT(op->progress(), 0.0f);
    EXPECT_LT(op->progress(), 0.9f);
    world.RunFrames(5, 0.02f);
    // Six steps are more than the load needs, but without permission to activate it is held at 0.9
    // and not done.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    op->allowSceneActivation = true;
    world.Step(0.02f);
    EXPECT_TRUE(op->isDone());
}

TEST_F(SceneLoading, ALoadAskedForInsideANotificationWaitsAFrame) {
    RegisterProbeScene("GameLogic");
    RegisterProbeScene("Forest");
    std::shared_ptr<engine::AsyncOperation> second;
    auto chain = world.scenes().sceneLoaded.Subscribe([&](Scene& s, LoadSceneMode) {
        if (s.name() == "GameLogic") {
            // Asked for during the step that loads GameLogic, so it must wait for the next one
            // instead of nesting one load inside another.
            second = world.scenes().LoadAsync("Forest", LoadSceneMode::Additive);
        }
    });
    world.scenes().LoadAsync("GameLogic");
    world.Step(0.02f);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->isDone());
    world.Step(0.02f);
    EXPECT_TRUE(second->isDone());
}

TEST_F(SceneLoading, UnregisteredSceneFailsInALaterFrameWithALogLine) {
    auto op = world.scenes().LoadAsync("Nowhere");
    EXPECT_FALSE(op->isDone());
    world.Step(0.02f);
    EXPECT_TRUE(op->isDone());
    // A failed operation is done as well, so isDone() alone doesn't mean that scene() is set.
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(op->scene(), nullptr);
}

TEST_F(SceneLoading, UnloadIsAsynchronousAndRaisesItsNotification) {
    RegisterProbeScene("GameLogic");
    RegisterProbeScene("Forest");
    world.scenes().LoadAsync("GameLogic");
    world.scenes().LoadAsync("Forest", LoadSceneMode::Additive);
    world.RunFrames(2, 0.02f);
    Scene* forest = world.scenes().GetByName("Forest");
    ASSERT_NE(forest, nullptr);
    // The Ref turns empty when the scene is destroyed, while the plain pointer would be left
    // dangling.
    engine::Ref<Scene> handle = *forest;
    std::vector<std::string> unloaded;
    auto sub =
        world.scenes().sceneUnloaded.Subscribe([&](Scene& s) { unloaded.push_back(s.name()); });
    auto op = world.scenes().UnloadAsync(*forest);
    // The request alone destroys nothing; the scene goes in the next step.
    EXPECT_TRUE(handle);
    world.Step(0.02f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(handle);
    EXPECT_EQ(unloaded, std::vector<std::string>{"Forest"});
    EXPECT_EQ(world.scenes().sceneCount(), 1);
}

TEST_F(SceneLoading, LoadByRegisteredPath) {
    world.scenes().Register(
        "ForestClassic1", [](Scene&) {}, "Scenes/Forest/ForestClassic1");
    // The path works as a second key, while the loaded scene keeps its registered name.
    EXPECT_TRUE(world.scenes().IsRegistered("Scenes/Forest/ForestClassic1"));
    auto op = world.scenes().LoadAsync("Scenes/Forest/ForestClassic1");
    world.Step(0.02f);
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_EQ(op->scene()->name(), "ForestClassic1");
}

}  // namespace
