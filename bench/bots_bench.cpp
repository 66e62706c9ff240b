// Computer opponents in the program's own scenes: the CPU of one planned shot (a multi-target
// plan from the first tee of forest: three runs of sample balls stepped at double speed), and
// the frames of a whole 18-hole round of forest played by three opponents (the local player
// leaving the holes to them) as fast as the game clock allows.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "account/ClubSelector.h"
#include "engine/core/Find.h"
#include "kits/BotRound.h"
#include "online/BotManager.h"
#include "online/TrajectoryCalculator.h"
#include "round/GolfManager.h"
#include "shot/Club.h"

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class BenchRound : public golftest::BotRound {
public:
    using BotRound::RunUntil;
    using BotRound::Step;
};

void BM_PlannedShotFromTheTee(benchmark::State& state) {
    BenchRound round;
    round.Open();
    if (!round.Start(1, 1)) {
        state.SkipWithError("the round did not start");
        return;
    }
    auto* planner = engine::FindObjectOfType<Tarsel::TrajectoryCalculator>(true);
    // Out of the bot's own sequence: the benchmark plans alone, with the driver in the rig's hand.
    Tarsel::BotManager::instance()->ClearBots();
    round.Step(2);
    Tarsel::GolfManager* gm = Tarsel::GolfManager::instance();
    Tarsel::Club* club = gm->clubSelector ? gm->clubSelector->GetSelectedClub() : nullptr;
    if (planner == nullptr || club == nullptr) {
        state.SkipWithError("no planner or club");
        return;
    }
    for (auto _ : state) {
        std::optional<Tarsel::TrajectoryCalculator::SampleResult> final;
        planner->CalculateToHole(*club, [&](const Tarsel::TrajectoryCalculator::SampleResult& r) {
            if (r.final) {
                final = r;
            }
        });
        round.RunUntil([&] { return final.has_value(); }, 100000, 1.0f / 72.0f);
        benchmark::DoNotOptimize(final);
    }
    state.counters["fixedStepsLastRun"] = planner->planSteps();
}
BENCHMARK(BM_PlannedShotFromTheTee)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_EighteenHolesFourSeats(benchmark::State& state) {
    for (auto _ : state) {
        BenchRound round;
        round.Open();
        std::vector<double> frames;
        frames.reserve(600000);
        const double start = ThreadCpuSeconds();
        const auto result = round.PlayRound(18, 3, [&](const std::function<void()>& frame) {
            const double before = ThreadCpuSeconds();
            frame();
            frames.push_back(ThreadCpuSeconds() - before);
        });
        const double total = ThreadCpuSeconds() - start;
        if (!result.finished || frames.empty()) {
            state.SkipWithError("the round did not finish");
            return;
        }
        std::sort(frames.begin(), frames.end());
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["strokes"] = result.strokes;
        state.counters["frameMedian_us"] = frames[frames.size() / 2] * 1e6;
        state.counters["frameP99_us"] = frames[frames.size() * 99 / 100] * 1e6;
        state.counters["roundCpu_s"] = total;
    }
}
BENCHMARK(BM_EighteenHolesFourSeats)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
