/*
 * Points a Services component at the loopback server and records each log line with the game time.
 * Tests queue work, step frames until it is done, then query the recorded lines.
 */
#include "tests/support/ServicesFixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/net/HttpSystem.h"

namespace golftest {

ServicesFixture::ServicesFixture() : clock_(std::make_shared<engine::WallClockManual>(Start())) {
    engine::WallClock::SetCurrent(clock_);
    subscription_ = engine::Log::Subscribe(
        [this](const std::string& message, const std::string&, engine::LogType type) {
            lines_.push_back({engine::Time::timeAsDouble(), message, type});
        });
    services_ = &Create("Services").AddComponent<Tarsel::Services>();
    services_->Urls = {"http://unused.invalid/", server_.Url("/")};
    // Index 1 is the loopback root; index 0 holds a reserved name that cannot resolve.
    services_->UrlIndex = 1;
    services_->AuxUrl = server_.Url("/aux/");
    services_->SetProvingText(kProvingText);
}

ServicesFixture::~ServicesFixture() {
    // Closes the client's connections now, so the server stops without waiting for them.
    engine::HttpSystem::Get().Configure({});
    // The callback writes into `lines_` through `this`, so it is detached before the members go.
    subscription_.Reset();
    engine::WallClock::SetCurrent(nullptr);
}

std::vector<double> ServicesFixture::TimesOf(std::string_view prefix) const {
    std::vector<double> times;
    for (const TimedLine& line : lines_) {
        // A line shorter than the prefix yields a shorter view and cannot match.
        if (std::string_view(line.message).substr(0, prefix.size()) == prefix) {
            times.push_back(line.time);
        }
    }
    return times;
}

bool ServicesFixture::Logged(std::string_view text) const {
    for (const TimedLine& line : lines_) {
        if (line.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string ServicesFixture::Reply(std::string_view status, std::string_view msg) {
    return nlohmann::ordered_json{{"status", std::string(status)}, {"msg", std::string(msg)}}
        .dump();
}

void ServicesFixture::StepUntil(const std::function<bool()>& done, int maxFrames) {
    // A failed ASSERT leaves only this function; the calling test carries on after it.
    ASSERT_TRUE(RunUntil(done, maxFrames)) << "gave up after " << maxFrames << " frames";
}

}  // namespace golftest
