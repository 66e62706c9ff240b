#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Services.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/WallClockManual.h"
#include "kits/LoopbackServer.h"
#include "tests/support/WorldTest.h"

namespace golftest {

// A world whose Services talks to a loopback server: main root at "/", auxiliary root at
// "/aux/", a test proving text and the wall clock stopped at a known local time. Log lines are
// kept with the game time they were written at.
class ServicesFixture : public testing_support::WorldTest {
protected:
    static constexpr const char* kProvingText = "test-proof-{0}-end";
    // 2024-05-17 10:30 local, two hours ahead of UTC.
    static engine::DateTime Start() { return engine::DateTime(2024, 5, 17, 10, 30, 0, 0, 120); }

    struct TimedLine {
        double time;
        std::string message;
        engine::LogType type;
    };

    ServicesFixture();
    ~ServicesFixture() override;

    Tarsel::Services& services() { return *services_; }
    LoopbackServer& server() { return server_; }
    engine::WallClockManual& clock() { return *clock_; }

    // Game times of the log lines that start with `prefix`.
    std::vector<double> TimesOf(std::string_view prefix) const;
    bool Logged(std::string_view text) const;

    // Reply texts in the services' format.
    static std::string Reply(std::string_view status, std::string_view msg);
    static std::string Ok(std::string_view msg) { return Reply("ok", msg); }
    static std::string Refused(std::string_view msg) { return Reply("no", msg); }

    // Frames until `done`; fails the test when it takes longer than `maxFrames`.
    void StepUntil(const std::function<bool()>& done, int maxFrames = 3000);

private:
    LoopbackServer server_;
    std::shared_ptr<engine::WallClockManual> clock_;
    Tarsel::Services* services_ = nullptr;
    std::vector<TimedLine> lines_;
    engine::LogSubscription subscription_;
};

}  // namespace golftest
