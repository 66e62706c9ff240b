#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

namespace testing_support {

// A fresh world (own temporary data folder) that is current for the whole test, with a scene
// to build in, frames stepped at a fixed delta and the log captured.
class WorldTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    WorldTest();
    ~WorldTest() override;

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

    // Kept by the test rather than the world, so that it outlives a reopened world.
    std::filesystem::path dataFolder_;
    std::unique_ptr<engine::World> world_;
    std::optional<engine::World::Scope> scope_;
    std::unique_ptr<LogCapture> log_;
    engine::Scene* scene_ = nullptr;
};

}  // namespace testing_support
