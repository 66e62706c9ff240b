// One ranking page from the stand-in services over loopback HTTP, on a board of 100,000 results:
// the top page, a page deep in the board and the window a sortable table asks for.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "server/Database.h"
#include "server/GolfServer.h"
#include "server/RequestKey.h"

namespace {

// Both the key put in the target and the server's own config are made from this text, so the two
// must stay the same for a call to be accepted.
constexpr const char* kProof = "bench-proof:{0}";
constexpr std::int64_t kNow = 638'409'120'000'000'000;
constexpr int kPlayers = 100'000;

// A server whose board 5 holds one result per player, with many ties.
class FilledBoard {
public:
    // Start comes before the direct writes because the inserts need the players and shot_results
    // tables, and nothing here creates them. The second handle on the file lasts only until the
    // constructor ends.
    FilledBoard() {
        // mkdtemp replaces the six X's in place, so the string has to be writable and holds the
        // real folder name afterwards.
        std::string pattern = std::filesystem::temp_directory_path() / "golf-ranking-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        dir_ = pattern;
        golfserver::ServerConfig config{dir_, kProof};
        // The clock stands still at kNow, the time the key is made for, so a key doesn't age
        // however long the run lasts.
        config.clock = [] { return kNow; };
        server_ = golfserver::GolfServer::Start(config);
        // Written straight into the server's file: uploading them one call at a time would
        // time the uploads, not the page.
        golfserver::Database db(dir_ / golfserver::GolfServer::kDatabaseFile);
        // One transaction spans all 200,000 inserts instead of one for each row.
        db.Transaction([](golfserver::Database& tx) {
            for (int i = 0; i < kPlayers; ++i) {
                auto player = tx.Prepare(
                    "INSERT INTO players (Userid, Nick, Inventory, registered)"
                    " VALUES (?, ?, '', '')");
                auto result = tx.Prepare(
                    "INSERT INTO shot_results (tournamentid, userid, handicap, wood, iron, pitch,"
                    " putt, zelk, total, data) VALUES (5, ?1, 10, ?2, ?3, 0, 0, 0, ?4, ?5)");
                const std::string id = "U" + std::to_string(i);
                player.BindAll(id, "Nick" + std::to_string(i)).Run();
                // 7919 and 5000 share no factor, so each total from 0 to 4999 falls to exactly 20
                // players. Player 1 gets 2919, hence wood 19 and iron 33. The largest product,
                // 99,999 * 7919, still fits in an int.
                const int total = (i * 7919) % 5000;
                result
                    .BindAll(id, total % 100, total % 37, total,
                             "{\"points\":[" + std::to_string(total % 100) +
                                 ",0,0,0],\"achievements\":[0,0,0,0],\"zelk\":0,\"total\":" +
                                 std::to_string(total) + "}")
                    .Run();
            }
        });
    }
    ~FilledBoard() {
        // The server is stopped before its folder is deleted, so it no longer works on files that
        // are going away.
        server_.reset();
        std::filesystem::remove_all(dir_);
    }
    int port() const { return server_->port(); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<golfserver::GolfServer> server_;
};

FilledBoard& Board() {
    // Built on the first call and then shared by all the ranking benchmarks, so the board is
    // filled once per process. The first call comes before the timed loop, which keeps the filling
    // out of the results.
    static FilledBoard board;
    return board;
}

void BM_RankingPage(benchmark::State& state, const char* service, const char* form) {
    httplib::Client client("127.0.0.1", Board().port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const std::string target = std::string("/services/") + service +
                               ".php?cvk=" + golfserver::RequestKey(kProof).Make(kNow);
    for (auto _ : state) {
        auto result = client.Post(target, form, "application/x-www-form-urlencoded");
        // An error answer ends the run instead of being timed as a page. The break is needed
        // because SkipWithError doesn't leave the loop by itself.
        if (!result || result->status != 200 ||
            result->body.find(R"("status":"ok")") == std::string::npos) {
            state.SkipWithError(result ? result->body.c_str() : "no answer");
            break;
        }
        benchmark::DoNotOptimize(result->body.data());
    }
}
BENCHMARK_CAPTURE(BM_RankingPage, top10, "competitionsAllData",
                  "version=1&userid=U77&tournamentid=5&offset=0&order=total&limit=10")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RankingPage, sortableWindow, "competitionsAllDataSortable",
                  "version=1&player=Nick77&tournamentid=5&order=total&offset=500")
    ->Unit(benchmark::kMillisecond);
// Nine tenths of the board lie before this page, while the limit is the same as for top10, so the
// two differ only in the offset.
BENCHMARK_CAPTURE(BM_RankingPage, deepPage, "competitionsAllData",
                  "version=1&userid=U77&tournamentid=5&offset=90000&order=total&limit=10")
    ->Unit(benchmark::kMillisecond);
// Wood has only 100 values, each shared by 1,000 players, so this order has far more ties than the
// order by total.
BENCHMARK_CAPTURE(BM_RankingPage, byWood, "competitionsAllDataSortable",
                  "version=1&player=Nick77&tournamentid=5&order=wood&offset=0")
    ->Unit(benchmark::kMillisecond);

}  // namespace
