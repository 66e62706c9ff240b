// Cost of the stand-in services: the request-key check alone and whole calls over loopback HTTP.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "server/GolfServer.h"
#include "server/RequestKey.h"

namespace {

constexpr const char* kProof = "bench-proof:{0}";
constexpr std::int64_t kNow = 638'409'120'000'000'000;

void BM_RequestKeyCheck(benchmark::State& state) {
    const golfserver::RequestKey key(kProof);
    const std::string text = key.Make(kNow);
    for (auto _ : state) {
        benchmark::DoNotOptimize(key.Check(text, kNow));
    }
}
BENCHMARK(BM_RequestKeyCheck);

class ServerOnTempFolder {
public:
    ServerOnTempFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "golf-server-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        dir_ = pattern;
        golfserver::ServerConfig config{dir_, kProof};
        config.clock = [] { return kNow; };
        server_ = golfserver::GolfServer::Start(config);
    }
    ~ServerOnTempFolder() {
        server_.reset();
        std::filesystem::remove_all(dir_);
    }
    int port() const { return server_->port(); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<golfserver::GolfServer> server_;
};

void BM_ServiceCall(benchmark::State& state, const char* service, const char* form) {
    ServerOnTempFolder server;
    httplib::Client client("127.0.0.1", server.port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const std::string target = std::string("/services/") + service +
                               ".php?cvk=" + golfserver::RequestKey(kProof).Make(kNow);
    client.Post(
        "/services/playerAutoRegisterOrLogin.php?cvk=" + golfserver::RequestKey(kProof).Make(kNow),
        "version=1&userid=OC-1&nick=Ann", "application/x-www-form-urlencoded");
    for (auto _ : state) {
        auto result = client.Post(target, form, "application/x-www-form-urlencoded");
        // A refusal is answered quickly too; only served calls count.
        if (!result || result->status != 200 ||
            result->body.find(R"("status":"ok")") == std::string::npos) {
            state.SkipWithError(result ? result->body.c_str() : "no answer");
            break;
        }
        benchmark::DoNotOptimize(result->body.data());
    }
}
BENCHMARK_CAPTURE(BM_ServiceCall, maintenance, "appMaintenance", "version=1");
BENCHMARK_CAPTURE(BM_ServiceCall, holes, "courseHolesInfo", "version=1&course=quenby&holeSet=All");
BENCHMARK_CAPTURE(BM_ServiceCall, login, "playerAutoRegisterOrLogin",
                  "version=1&userid=OC-1&nick=Ann");
BENCHMARK_CAPTURE(BM_ServiceCall, setHandicap, "playerSetHandicap",
                  "version=1&userid=OC-1&handicap=12.5");

}  // namespace
