// Cost of the stand-in services: the request-key check alone and whole calls over loopback HTTP.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/GolfServer.h"
#include "server/HttpFront.h"
#include "server/RequestKey.h"

namespace {

constexpr const char* kProof = "bench-proof:{0}";
constexpr std::int64_t kNow = 638'409'120'000'000'000;

// The key is made once and checked at the very time it was made for, so each iteration takes the
// accepting path. DoNotOptimize keeps the unused result from being dropped.
void BM_RequestKeyCheck(benchmark::State& state) {
    const golfserver::RequestKey key(kProof);
    const std::string text = key.Make(kNow);
    for (auto _ : state) {
        benchmark::DoNotOptimize(key.Check(text, kNow));
    }
}
BENCHMARK(BM_RequestKeyCheck);

// Each benchmark run makes its own instance and so starts with a new, empty folder. The library
// may call a benchmark function several times to settle the iteration count, and rows written by
// one call don't reach the next.
class ServerOnTempFolder {
public:
    ServerOnTempFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "golf-server-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        dir_ = pattern;
        golfserver::ServerConfig config{dir_, kProof};
        // With the clock fixed at kNow, one key made before the loop serves the whole run.
        config.clock = [] { return kNow; };
        server_ = golfserver::GolfServer::Start(config);
    }
    ~ServerOnTempFolder() {
        // The order matters: the server lets go of its files before the folder is removed.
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
    // The connection is reused, so the cost of connecting doesn't weigh on each call, and the
    // no-delay option below keeps small requests from being held back by the TCP stack.
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const std::string target = std::string("/services/") + service +
                               ".php?cvk=" + golfserver::RequestKey(kProof).Make(kNow);
    // Registers the player that the setHandicap form names. It also means that the login benchmark
    // measures a returning player, since OC-1 already exists when timing starts.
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

// Requests per second from `clients` threads, each on its own kept-alive connection, for a fixed
// time: the stand-in's services beside a bare front that answers every request at once, so that
// the ratio of 4 clients to 1 shows what the services add to the front's own scaling.
constexpr auto kScalingRun = std::chrono::milliseconds(400);

// Sets `failed` if a thread gets a bad answer, and never clears it, so one flag can gather
// failures over several calls. The calls that thread had completed before still count towards the
// rate.
double CallsPerSecond(int port, const std::string& target, const char* form, int clients,
                      std::atomic<bool>& failed) {
    std::atomic<long> calls{0};
    std::vector<std::thread> threads;
    // One deadline, fixed before the threads start, is shared by them all. A call begun just
    // before it is still finished and counted.
    const auto until = std::chrono::steady_clock::now() + kScalingRun;
    for (int i = 0; i < clients; ++i) {
        // The index is captured by value because the loop goes on changing it. The rest is
        // captured by reference, which holds because every thread is joined before this function
        // returns.
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            // Each client its own player: writers then differ in their rows, not just their turn.
            std::string body = form;
            const std::string own = "OC-" + std::to_string(i + 1);
            // Thread 0 keeps OC-1 and thread 3 becomes OC-4. The 4 is the length of the text
            // replaced. A form without a player, such as the one for courseHolesInfo, is sent
            // unchanged.
            if (const auto at = body.find("OC-1"); at != std::string::npos) {
                body.replace(at, 4, own);
            }
            // Counted locally and added to the shared total once at the end, so the threads don't
            // contend for the atomic on every call.
            long mine = 0;
            while (std::chrono::steady_clock::now() < until) {
                auto result = client.Post(target, body, "application/x-www-form-urlencoded");
                if (!result || result->status != 200 ||
                    result->body.find(R"("status":"ok")") == std::string::npos) {
                    failed = true;
                    break;
                }
                ++mine;
            }
            calls += mine;
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // For example, 2,000 calls in the 400 ms window give 5,000 per second.
    return static_cast<double>(calls.load()) / std::chrono::duration<double>(kScalingRun).count();
}

void BM_ServiceScaling(benchmark::State& state, const char* service, const char* form) {
    ServerOnTempFolder server;
    const std::string key = "?cvk=" + golfserver::RequestKey(kProof).Make(kNow);
    // Registers as many players as the largest client count used below, since thread i sends
    // OC-(i+1). A larger Arg needs more players here.
    for (int i = 1; i <= 4; ++i) {
        httplib::Client client("127.0.0.1", server.port());
        client.Post("/services/playerAutoRegisterOrLogin.php" + key,
                    "version=1&userid=OC-" + std::to_string(i) + "&nick=Ann",
                    "application/x-www-form-urlencoded");
    }
    const std::string target = std::string("/services/") + service + ".php" + key;
    const int clients = static_cast<int>(state.range(0));
    std::atomic<bool> failed{false};
    double rate = 0.0;
    for (auto _ : state) {
        // Each iteration is a whole timed window, and the counter reports the rate of the last
        // one.
        rate = CallsPerSecond(server.port(), target, form, clients, failed);
    }
    if (failed) {
        state.SkipWithError("a call was refused or unanswered");
    }
    state.counters["calls_per_s"] = rate;
}
// The iteration count is fixed because each iteration already lasts 400 ms. Real time is used
// because the benchmark's own thread mostly waits in join and spends little CPU time.
BENCHMARK_CAPTURE(BM_ServiceScaling, holes, "courseHolesInfo",
                  "version=1&course=quenby&holeSet=All")
    ->ArgName("clients")
    ->Arg(1)
    ->Arg(4)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ServiceScaling, setHandicap, "playerSetHandicap",
                  "version=1&userid=OC-1&handicap=12.5")
    ->ArgName("clients")
    ->Arg(1)
    ->Arg(4)
    ->Iterations(3)
    ->UseRealTime();

void BM_BareFrontScaling(benchmark::State& state) {
    // Port 0 lets the system pick a free port, which is read back through front.port(). The body
    // holds the same status text that CallsPerSecond looks for, and the handler ignores the
    // request, so no key is needed in the target.
    golfserver::HttpFront front(
        "127.0.0.1", 0, golfserver::HttpLimits{}, [](const golfserver::HttpRequest&) {
            return golfserver::HttpResponse{200, "application/json; charset=utf-8",
                                            R"({"status":"ok"})"};
        });
    front.Start();
    const int clients = static_cast<int>(state.range(0));
    std::atomic<bool> failed{false};
    double rate = 0.0;
    for (auto _ : state) {
        rate = CallsPerSecond(front.port(), "/services/appMaintenance.php", "version=1", clients,
                              failed);
    }
    if (failed) {
        state.SkipWithError("a call was unanswered");
    }
    state.counters["calls_per_s"] = rate;
}
BENCHMARK(BM_BareFrontScaling)->ArgName("clients")->Arg(1)->Arg(4)->Iterations(3)->UseRealTime();

// Connections that hold a request open: `trickle` sends one byte of the request head every
// 200 ms (a slow client), otherwise they send nothing at all (idle ones).
class SlowClients {
public:
    // When the constructor returns, fds_ holds just the connections that succeeded; a socket that
    // fails to connect is closed at once and not kept.
    SlowClients(int port, int count, bool trickle) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        // From another loopback address, as attackers come from their own addresses.
        sockaddr_in from{};
        from.sin_family = AF_INET;
        inet_pton(AF_INET, "127.0.0.2", &from.sin_addr);
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
                fds_.push_back(fd);
            } else {
                ::close(fd);
            }
        }
        if (trickle) {
            // Started only after fds_ is complete. The list doesn't change from then on, so the
            // thread reads it without a lock.
            thread_ = std::thread([this] {
                // The text has no line end and is sent round and round, so the request head never
                // completes. At 33 characters, one pass takes about 6.6 seconds.
                static constexpr std::string_view kHead = "POST /services/appMaintenance.php";
                std::size_t at = 0;
                while (!stop_.load()) {
                    // MSG_NOSIGNAL matters once the server drops a connection: the send then just
                    // fails, where otherwise a SIGPIPE could end the process. The result is
                    // ignored and the other sockets go on.
                    for (const int fd : fds_) {
                        ::send(fd, kHead.data() + at % kHead.size(), 1, MSG_NOSIGNAL);
                    }
                    ++at;
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                }
            });
        }
    }
    // The thread is joined before the sockets are closed, or it could write to a descriptor that
    // is closed or already reused. The join may wait out the 200 ms sleep.
    ~SlowClients() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        for (const int fd : fds_) {
            ::close(fd);
        }
    }

private:
    std::vector<int> fds_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// An honest call on a new connection while slow or idle clients hold theirs. The worst call is
// reported beside the mean: a client times out on the worst.
void BM_HonestCallUnderSlowClients(benchmark::State& state) {
    ServerOnTempFolder server;
    // Declared after the server and so destroyed before it: the held connections close while the
    // server is still running.
    SlowClients slow(server.port(), static_cast<int>(state.range(0)), state.range(1) != 0);
    const std::string target =
        "/services/appMaintenance.php?cvk=" + golfserver::RequestKey(kProof).Make(kNow);
    double worst = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The client is built inside the timed part, so the figure includes opening a connection,
        // which is where held connections would be felt.
        httplib::Client client("127.0.0.1", server.port());
        client.set_keep_alive(false);
        auto result = client.Post(target, "version=1", "application/x-www-form-urlencoded");
        if (!result || result->status != 200) {
            state.SkipWithError("no answer");
            break;
        }
        worst = std::max(worst, std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
    }
    state.counters["worst_ms"] = worst;
}
// The first case is the baseline with no held connections, the second has 50 that trickle, the
// third 300 that stay silent.
BENCHMARK(BM_HonestCallUnderSlowClients)
    ->ArgNames({"clients", "trickle"})
    ->Args({0, 0})
    ->Args({50, 1})
    ->Args({300, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
