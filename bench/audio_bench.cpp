// One frame of sound: N playing sources mixed into a 72 Hz frame at 48 kHz stereo.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace {

// Hears the mix and drops it.
class Discard : public engine::AudioOutput {
public:
    void Write(const float* interleaved, int frames) override {
        benchmark::DoNotOptimize(interleaved);
        benchmark::DoNotOptimize(frames);
    }
};

void BM_MixFrame(benchmark::State& state) {
    engine::World world;
    engine::World::Scope scope(world);
    engine::Scene& scene = world.scenes().Create("Sounds");
    // Four seconds of interleaved stereo at 44.1 kHz: 44100 * 2 * 4 = 352800 floats.
    std::vector<float> samples(44100 * 2 * 4);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.2f * std::sin(static_cast<float>(i) * 0.01f);
    }
    auto clip = engine::AudioClip::Create("tone", 2, 44100, std::move(samples));
    engine::AudioSystem::Get().AddOutput(std::make_unique<Discard>());
    for (int i = 0; i < state.range(0); ++i) {
        auto& source = scene.CreateObject("source").AddComponent<engine::AudioSource>();
        source.clip = clip;
        // The clip lasts 4 * 72 = 288 frames; without looping, longer runs would go on to time
        // sources that have ended.
        source.loop = true;
        // Even sources are flat and odd ones fully spatial: 8 sources give four of each, while a
        // single source measures the flat case alone.
        source.spatialBlend = (i % 2 == 0) ? 0.0f : 1.0f;
        source.Play();
    }
    // The timed part is the whole world step; the world, clip and sources are set up once before
    // it.
    for (auto _ : state) {
        world.Step(1.0f / 72.0f);
    }
}
BENCHMARK(BM_MixFrame)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
