// One frame of the engine loop: an empty scene, and 1,000 objects with three components each.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace {

// Spinner and Mover override different callbacks, so a frame with one fixed step and one update
// has work for both.
struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};
struct Mover : engine::Component {
    float x = 0;
    void FixedUpdate() override { x += 0.01f; }
};
// Overrides no callback, so it adds what a component costs merely by being there.
struct Idle : engine::Component {};

void BM_EmptySceneFrame(benchmark::State& state) {
    engine::World world;
    engine::World::Scope scope(world);
    world.scenes().Create("Empty");
    for (auto _ : state) {
        world.Step(0.02f);
    }
}
BENCHMARK(BM_EmptySceneFrame);

void BM_ThousandObjectsFrame(benchmark::State& state) {
    engine::World world;
    engine::World::Scope scope(world);
    engine::Scene& scene = world.scenes().Create("Crowd");
    for (int i = 0; i < 1000; ++i) {
        engine::SceneObject& o = scene.CreateObject("object");
        o.AddComponent<Spinner>();
        o.AddComponent<Mover>();
        o.AddComponent<Idle>();
    }
    // Runs before the timed loop so that the one-time start of the components stays out of the
    // measured frames.
    world.Step(0.02f);  // starts
    for (auto _ : state) {
        world.Step(0.02f);  // one fixed step and one update per frame
    }
    // Written by hand as 1,000 objects times 3 components; it has to change together with the loop
    // above.
    state.counters["components"] = 3000;
}
BENCHMARK(BM_ThousandObjectsFrame);

}  // namespace
