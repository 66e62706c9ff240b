/*
 * Opens the app in its splash scene and checks that GameLogic follows, both after the logo video
 * and when the video cannot play. The fixture listens to the world's sceneLoaded event, counting
 * the loads of GameLogic and noting their mode, and the tests step frames until that count shows a
 * load. One test also compares the permission requests made with and without the microphone
 * granted beforehand.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DeviceServices.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/VideoPlayer.h"
#include "platform/TarselLogo.h"
#include "tests/support/GameProgram.h"

namespace {

// The app opening in its splash scene.
class Splash : public golftest::GameProgram {
protected:
    // The base set-up comes first because the event belongs to the world it provides. A reopened
    // world has an event of its own, so this has to run again after a reopening.
    void SetUp() override {
        GameProgram::SetUp();
        loaded_ = world().scenes().sceneLoaded.Subscribe(
            [this](engine::Scene& scene, engine::LoadSceneMode mode) {
                if (scene.name() == "GameLogic") {
                    ++gameLogicLoads;
                    single = mode == engine::LoadSceneMode::Single;
                }
            });
    }
    // Searches the root objects of each loaded scene and gives null until the logo is there, so it
    // can be polled while the splash scene loads.
    engine::SceneObject* Logo() {
        for (engine::Scene* scene : world().scenes().loadedScenes()) {
            for (engine::SceneObject* root : scene->GetRootObjects()) {
                if (root->name() == "Logo") {
                    return root;
                }
            }
        }
        return nullptr;
    }

    int gameLogicLoads = 0;
    bool single = false;
    // The handler captures this fixture, so the subscription is kept as a member and ends with it.
    engine::Subscription loaded_;
};

TEST_F(Splash, TheLogoPlaysThenOneFadeLoadsGameLogicAlone) {
    const std::string microphone = Tarsel::TarselLogo::kMicrophonePermission;
    for (bool granted : {false, true}) {
        SCOPED_TRACE(granted);
        if (granted) {
            ReopenWorld();
            SetUp();
            // Granted after the world is reopened and before the splash loads, so the logo finds
            // the permission already given and has no reason to ask.
            engine::DeviceServices::state().granted.insert(microphone);
        }
        world().scenes().LoadAsync("Splash", engine::LoadSceneMode::Single);
        ASSERT_TRUE(RunUntil([&] { return Logo() != nullptr; }, 5, kFrame));
        auto* logo = Logo()->GetComponent<Tarsel::TarselLogo>();
        auto* video = Logo()->GetComponent<engine::VideoPlayer>();
        ASSERT_TRUE(video->isPlaying());
        Step(10, kFrame);
        EXPECT_FALSE(logo->_waiting) << "nothing while the video plays";
        ASSERT_TRUE(RunUntil([&] { return gameLogicLoads > 0; }, 1000, kFrame));
        EXPECT_TRUE(single);
        // Stepping on after the load gives a second one the time to show up in the count.
        Step(60, kFrame);
        EXPECT_EQ(gameLogicLoads, 1) << "a video that stays paused loads the game once";
        const auto& asked = engine::DeviceServices::state().requested;
        EXPECT_EQ(asked.size(), granted ? 0u : 1u);
        if (!granted) {
            EXPECT_EQ(asked[0], microphone);
        }
    }
}

TEST_F(Splash, AVideoThatCannotPlayDoesNotHoldTheAppOnTheSplash) {
    world().scenes().LoadAsync("Splash", engine::LoadSceneMode::Single);
    ASSERT_TRUE(RunUntil([&] { return Logo() != nullptr; }, 5, kFrame));
    auto* video = Logo()->GetComponent<engine::VideoPlayer>();
    // With so long a video, reaching its end cannot be what lets the app go on; the failure has
    // to.
    video->length = 1000.0f;
    video->failed = true;
    ASSERT_TRUE(RunUntil([&] { return gameLogicLoads > 0; }, 1000, kFrame));
    EXPECT_TRUE(log().Contains("the logo video did not play to its end"));
}

}  // namespace
