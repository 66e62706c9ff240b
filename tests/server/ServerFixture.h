#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/GolfServer.h"

namespace servertest {

using Fields = std::vector<std::pair<std::string, std::string>>;

// A reply as the client sees it.
struct Reply {
    int http = 0;
    std::string status;
    std::string msg;
    std::string body;

    bool ok() const { return http == 200 && status == "ok"; }
    nlohmann::json record() const { return nlohmann::json::parse(msg); }
};

// The key as the client computes it: SHA-1 of the proving text with the ticks, then the ticks.
std::string MakeKey(const std::string& provingText, std::int64_t ticks);
std::string EncodeForm(const Fields& fields);

// A server on a fresh data folder with a clock the test sets, and a client that speaks to it
// over HTTP.
class ServerFixture : public ::testing::Test {
protected:
    static constexpr const char* kProvingText = "test-proof:{0}:golf";
    // 2024-01-15 10:40:00 local.
    static constexpr std::int64_t kNow = 638'409'120'000'000'000;
    static constexpr std::int64_t kMinute = 60LL * 10'000'000;

    void SetUp() override;
    void TearDown() override;

    void StartServer();
    void RestartServer();

    // A service call with a good key for the current clock; "version" comes first, as the
    // client sends it.
    Reply Call(const std::string& service, const Fields& fields = {});
    Reply CallAux(const std::string& service, const Fields& fields = {});
    Reply CallWithKey(const std::string& path, const std::string& key, const Fields& fields);
    Reply Post(const std::string& target, const std::string& body,
               const std::string& contentType = "application/x-www-form-urlencoded");
    Reply Get(const std::string& target);

    std::string KeyNow() const { return MakeKey(kProvingText, now.load()); }
    // The first column of the first row of a query on the server's database file.
    std::int64_t QueryInt(const std::string& sql) const;
    std::vector<std::string> LogLines();

    std::filesystem::path dataDir;
    std::atomic<std::int64_t> now{kNow};
    // The clock of the connection deadlines, in milliseconds: it moves only when a test moves it.
    std::atomic<std::int64_t> connectionMs{0};
    // Connection limits of the next StartServer.
    golfserver::HttpLimits httpLimits;
    std::unique_ptr<golfserver::GolfServer> server;

private:
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

}  // namespace servertest
