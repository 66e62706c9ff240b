// The green tool: generates the putting green of the game's green scene for a seed, a relief
// preset and a hole count, and writes its mesh and a picture of it, headless.

#include <cstdio>
#include <string>
#include <vector>

#include "course/PGHoleManager.h"
#include "course/ProceduralTerrain.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "round/SceneInitializer.h"
#include "scenes/PuttingGreen.h"
#include "scenes/SceneParts.h"
#include "tools/green/GreenFiles.h"
#include "tools/green/GreenOptions.h"

// Exits with 0 on success, 2 for a bad command line and 1 when generating or writing fails or the
// engine logged an error.
int main(int argc, char** argv) {
    using namespace Tarsel;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const Tools::GreenParse parse = Tools::ParseGreenOptions(arguments);
    // Help wins over a parse error, so "--help --bad" still prints the usage and succeeds.
    if (parse.options.help) {
        std::fputs(Tools::GreenUsage().c_str(), stdout);
        return 0;
    }
    if (!parse.error.empty()) {
        std::fprintf(stderr, "green: %s\n%s", parse.error.c_str(), Tools::GreenUsage().c_str());
        return 2;
    }
    const Tools::GreenOptions& o = parse.options;

    engine::World world;
    const engine::World::Scope scope = world.Enter();
    bool failed = false;
    // Subscribed before the scene is built, so errors logged while building it count too. An error
    // only sets the flag: the run goes on and may still write its files, but ends with exit code
    // 1.
    const engine::LogSubscription faults = engine::Log::Subscribe(
        [&failed](const std::string& message, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error || type == engine::LogType::Exception) {
                std::fprintf(stderr, "green: %s\n", message.c_str());
                failed = true;
            }
        });
    engine::Scene& scene = world.scenes().Create("PGProcedural");
    SceneInitializer& initializer = Scenes::AddSceneInitializer(scene);
    // The tool generates once, itself, with the seed it was given.
    initializer.SetEnabled(false);
    const Scenes::PuttingGreen green =
        Scenes::AddPuttingGreen(scene, initializer, engine::Vector3::zero());
    green.terrain->randomize = false;
    world.RunFrames(1, 0.02f);

    // Seeded after the start-up frame and just before generating, so random numbers drawn during
    // that frame do not shift the green that a seed gives.
    world.random().InitState(o.seed);
    green.terrain->preset = o.preset;
    green.terrain->maxHoles = o.holes;
    green.terrain->randomOrigin = true;
    green.terrain->randomHoles = true;
    // On failure nothing has been written yet.
    if (!green.terrain->Generate()) {
        return 1;
    }
    // The number of holes comes from the generated positions, not from the count that was asked
    // for.
    std::printf("green: seed %d, preset %d, origin (%g, %g), %zu holes:", o.seed, o.preset,
                static_cast<double>(green.terrain->origin.x),
                static_cast<double>(green.terrain->origin.y), green.terrain->holesPositions.size());
    for (const TerrainCell& cell : green.terrain->holesPositions) {
        std::printf(" (%d, %d)", cell.x, cell.y);
    }
    std::printf("\n");
    // An empty path means that output was not requested. The mesh goes first, and if it fails the
    // picture is not attempted.
    if (!o.obj.empty() && !Tools::WriteGreenObj(*green.terrain, o.obj)) {
        std::fprintf(stderr, "green: cannot write %s\n", o.obj.c_str());
        return 1;
    }
    if (!o.png.empty() && !Tools::WriteGreenPng(*green.terrain, *green.holes, o.png)) {
        std::fprintf(stderr, "green: cannot write %s\n", o.png.c_str());
        return 1;
    }
    return failed ? 1 : 0;
}
