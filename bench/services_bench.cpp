// Requests through Services.Request against the loopback server, each reply a small JSON record
// read into a struct: requests per second (items_per_second, wall clock) and the client's own
// CPU time per request (client_cpu_us_per_request: the main thread only, which builds the form
// and the key, drives libcurl, steps the frames and reads the reply; the server runs on other
// threads and is not counted).
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Response.h"
#include "core/Services.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/net/HttpSystem.h"
#include "engine/net/Record.h"
#include "kits/LoopbackServer.h"

namespace {

using golftest::LoopbackReply;
using golftest::LoopbackServer;

struct CourseInfo {
    int id = 0;
    std::string name;
    int par = 0;
    std::vector<int> holes;
};
ENGINE_RECORD(CourseInfo, id, name, par, holes);

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// range(0): requests started together per iteration.
void BM_ServicesRequest(benchmark::State& state) {
    const auto inFlight = static_cast<int>(state.range(0));
    LoopbackServer server;
    server.Script("/services/courseGet.php",
                  LoopbackReply::Json(R"({"status":"ok","msg":"{\"id\":7,\"name\":\"Forest\",)"
                                      R"(\"par\":72,\"holes\":[4,3,5,4,4,3,5,4,4]}"})"));
    engine::World world;
    auto scope = world.Enter();
    auto& services = world.scenes()
                         .Create("GameLogic")
                         .CreateObject("Services")
                         .AddComponent<Tarsel::Services>();
    services.Urls = {"", server.Url("/")};
    services.SetProvingText("bench-{0}-proof");

    std::int64_t sent = 0;
    std::int64_t failed = 0;
    double cpu = 0;
    int done = 0;
    auto onFinish = [&](const Tarsel::Response& response, const CourseInfo& course) {
        ++done;
        failed += response.IsOk() && course.par == 72 ? 0 : 1;
    };
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        done = 0;
        for (int i = 0; i < inFlight; ++i) {
            services.Request<CourseInfo>({{"id", "7"}, {"userid", std::to_string(sent++)}},
                                         "courseGet", onFinish, true);
        }
        world.RunUntil([&] { return done == inFlight; }, 1'000'000, 1.0f / 72.0f);
        cpu += ThreadCpuSeconds() - start;
    }
    state.SetItemsProcessed(sent);
    state.counters["failed"] = static_cast<double>(failed);
    state.counters["client_cpu_us_per_request"] =
        sent > 0 ? cpu * 1e6 / static_cast<double>(sent) : 0.0;
    // The client's connections close before the server stops.
    engine::HttpSystem::Get().Configure({});
}

BENCHMARK(BM_ServicesRequest)
    ->Arg(1)
    ->Arg(6)
    ->Arg(32)
    ->ArgName("in_flight")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The request key alone: one SHA-1 of the proving text with the ticks.
void BM_RequestKey(benchmark::State& state) {
    std::int64_t ticks = 638515386000000000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Tarsel::Services::MakeKey("bench-{0}-proof", ticks++));
    }
}
BENCHMARK(BM_RequestKey);

}  // namespace
