#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "kits/LogCapture.h"

namespace testing_support {

// A fresh world (own temporary data folder) that is current while it lives, with a scene to
// build in, frames stepped at a fixed delta and the log captured: the tests' fixtures and the
// benchmarks that drive the program build on it.
class WorldHarness {
public:
    static constexpr float kFrame = 0.02f;

    WorldHarness();
    virtual ~WorldHarness();
    WorldHarness(const WorldHarness&) = delete;
    WorldHarness& operator=(const WorldHarness&) = delete;

    engine::World& world() { return *world_; }
    engine::Scene& scene() { return *scene_; }
    LogCapture& log() { return *log_; }

    engine::SceneObject& Create(const std::string& name) { return scene_->CreateObject(name); }
    void Step(int frames = 1, float delta = kFrame) { world_->RunFrames(frames, delta); }
    // Ends the world, as the program ends, and starts a new one over the same data folder (its
    // preference store and files), with a new scene to build in and a new log capture.
    void ReopenWorld();
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1000, float delta = kFrame) {
        return world_->RunUntil(done, maxFrames, delta);
    }

private:
    void OpenWorld();

    // Kept by the harness rather than the world, so that it outlives a reopened world.
    std::filesystem::path dataFolder_;
    std::unique_ptr<engine::World> world_;
    std::optional<engine::World::Scope> scope_;
    std::unique_ptr<LogCapture> log_;
    engine::Scene* scene_ = nullptr;
};

}  // namespace testing_support
