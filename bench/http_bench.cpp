// Small form POSTs against the loopback server: requests per second (items_per_second, wall
// clock) and the client's own CPU time per request (the CPU column; the server runs on other
// threads and is not counted).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "kits/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpOperation;
using engine::HttpRequest;
using golftest::LoopbackReply;
using golftest::LoopbackServer;

engine::HttpFields SmallForm(std::int64_t n) {
    return {{"playerId", "12345"},
            {"version", "1.0.0"},
            {"n", std::to_string(n)},
            {"name", "Player One & co"}};
}

// range(0): requests kept in flight; range(1): 1 for HTTPS.
void BM_SmallPost(benchmark::State& state) {
    const auto inFlight = static_cast<std::size_t>(state.range(0));
    const bool https = state.range(1) != 0;
    LoopbackServer server(https ? LoopbackServer::Scheme::Https : LoopbackServer::Scheme::Http);
    server.Script("/services/bench.php", LoopbackReply::Json(R"({"status":"ok","msg":"true"})"));
    engine::HttpClientSettings settings;
    settings.caPem = server.certificate().certificatePem;
    auto client = std::make_unique<HttpClient>(settings);
    const std::string url = server.Url("/services/bench.php");

    std::int64_t sent = 0;
    std::int64_t failed = 0;
    std::vector<std::shared_ptr<HttpOperation>> operations;
    for (auto _ : state) {
        for (std::size_t i = 0; i < inFlight; ++i) {
            operations.push_back(client->Send(HttpRequest::Post(url, SmallForm(sent++))));
        }
        while (client->activeCount() > 0) {
            client->Wait(100ms);
            client->Poll();
        }
        for (const auto& operation : operations) {
            failed += operation->error().empty() ? 0 : 1;
        }
        operations.clear();
    }
    state.SetItemsProcessed(sent);
    state.counters["failed"] = static_cast<double>(failed);
    state.counters["in_flight"] = static_cast<double>(inFlight);
    // The client's connections close before the server stops.
    client.reset();
}

BENCHMARK(BM_SmallPost)
    ->ArgsProduct({{1, 6, 32}, {0, 1}})
    ->ArgNames({"in_flight", "https"})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
