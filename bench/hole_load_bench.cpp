// Building a generated course hole into a scene, as a hole load does within one frame: the first
// load of a hole, and a reload of the same hole whose colliders' trees are already built; and the
// longest frame of a hole loaded as the game loads it, by its scene path, with the physics steps
// of the frames that follow.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "round/GolfLoader.h"
#include "scenes/CourseHoles.h"
#include "scenes/CourseLayers.h"
#include "scenes/GameScenes.h"

namespace {

using Tarsel::Scenes::CourseHoles;

double BuildMs(engine::World& world, const std::string& course, int hole, int serial) {
    engine::Scene& scene =
        world.scenes().Create(course + std::to_string(hole) + "-" + std::to_string(serial));
    const auto start = std::chrono::steady_clock::now();
    CourseHoles::Build(scene, course, hole, CourseHoles::RecordFor(course, hole));
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    world.scenes().UnloadAsync(scene);
    world.RunFrames(2, 0.02f);
    return ms;
}

// Each iteration loads a hole of the course not loaded before, then reloads it.
void BM_HoleLoad(benchmark::State& state) {
    engine::World world;
    const engine::World::Scope scope = world.Enter();
    world.scenes().Create("Boot");
    double worstFirst = 0.0;
    double worstReload = 0.0;
    int serial = 0;
    int hole = 0;
    for (auto _ : state) {
        hole = hole % 18 + 1;
        const std::string course = "forest";
        worstFirst = std::max(worstFirst, BuildMs(world, course, hole, serial++));
        worstReload = std::max(worstReload, BuildMs(world, course, hole, serial++));
    }
    state.counters["worst_first_load_ms"] = worstFirst;
    state.counters["worst_reload_ms"] = worstReload;
}
BENCHMARK(BM_HoleLoad)->Iterations(18)->Unit(benchmark::kMillisecond);

// Each iteration loads the next hole of the course alone, as a single load, and runs frames until
// the load is done and three more; the longest of those frames over every hole.
void BM_HoleLoadLongestFrame(benchmark::State& state) {
    engine::World world;
    const engine::World::Scope scope = world.Enter();
    Tarsel::Scenes::CourseLayers::Configure();
    Tarsel::Scenes::RegisterGameScenes(world.scenes());
    world.scenes().Create("Boot");
    double longest = 0.0;
    double firstOfRun = 0.0;
    int hole = 0;
    int failed = 0;
    for (auto _ : state) {
        // The run's first load also pays the process's one-time costs (pages, symbols).
        double& worst = hole == 0 ? firstOfRun : longest;
        hole = hole % 18 + 1;
        const std::string path =
            Tarsel::GolfLoader::GetPathForSceneName("ForestClassic" + std::to_string(hole), false);
        auto op = world.scenes().LoadAsync(path);
        int after = 0;
        for (int frame = 0; frame < 20 && after < 3; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            world.RunFrames(1, 0.02f);
            worst = std::max(worst, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
            if (op->isDone()) {
                ++after;
            }
        }
        failed += op->isDone() && !op->failed() ? 0 : 1;
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["first_of_run_longest_frame_ms"] = firstOfRun;
    state.counters["failed_loads"] = failed;
}
BENCHMARK(BM_HoleLoadLongestFrame)->Iterations(18)->Unit(benchmark::kMillisecond);

}  // namespace
