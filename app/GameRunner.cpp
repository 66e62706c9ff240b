#include "app/GameRunner.h"

#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "scenes/GameScenes.h"

namespace Tarsel::App {

std::optional<GameConfig> BuildGameConfig(const Options& options, std::string& error) {
    GameConfig config;
    if (options.dataDir) {
        config.dataDir = *options.dataDir;
        if (auto problem =
                config.LoadSettingsFile(*options.dataDir / GameConfig::kSettingsFileName)) {
            error = *problem;
            return std::nullopt;
        }
    }
    if (options.servicesRoot) {
        config.SetServiceRoot(*options.servicesRoot);
    }
    if (options.auxServicesRoot) {
        config.auxServicesRoot = GameConfig::NormalizeRoot(*options.auxServicesRoot);
    }
    if (options.translationsRoot) {
        config.translationsRoot = GameConfig::NormalizeRoot(*options.translationsRoot);
    }
    if (options.provingText) {
        config.provingText = *options.provingText;
    }
    return config;
}

int RunGame(const Options& options, const std::atomic<bool>& interrupted) {
    std::string configError;
    std::optional<GameConfig> config = BuildGameConfig(options, configError);
    if (!config) {
        engine::Log::Error("golf: " + configError);
        return 2;
    }
    engine::WorldOptions worldOptions;
    worldOptions.dataFolder = config->dataDir;
    engine::World world(worldOptions);
    engine::World::Scope scope(world);
    if (!config->HasServiceRoot()) {
        engine::Log::Info("golf: no service root configured");
    }
    GameConfig::Install(std::move(*config));
    Scenes::RegisterGameScenes(world.scenes());
    auto loaded =
        world.scenes().sceneLoaded.Subscribe([](engine::Scene& scene, engine::LoadSceneMode) {
            engine::Log::Info("golf: scene " + scene.name() + " loaded");
        });
    world.scenes().LoadAsync("GameLogic", engine::LoadSceneMode::Single);
    engine::Log::Info(std::string("golf: starting") + (options.headless ? " headless" : "") +
                      ", loading scene GameLogic");

    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration<double>(options.frameSeconds);
    auto next = Clock::now();
    long long ran = 0;
    while (!interrupted.load() && (!options.frames || ran < *options.frames)) {
        world.Step(options.frameSeconds);
        ++ran;
        if (!options.headless) {
            // A headset paces frames itself; on a desktop the loop keeps the game clock's rate.
            next += std::chrono::duration_cast<Clock::duration>(frame);
            std::this_thread::sleep_until(next);
        }
    }
    engine::Log::Info("golf: ran " + std::to_string(ran) + " frames (" +
                      std::to_string(engine::Time::time()) + " s of game time)");
    return 0;
}

}  // namespace Tarsel::App
