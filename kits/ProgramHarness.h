#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "kits/WorldHarness.h"
#include "round/GameCodes.h"

namespace golfserver {
class GolfServer;
}

namespace engine::xr {
class ScriptedRuntime;
}

namespace Tarsel {
class BallState;
class Club;
class GolfManager;
struct GameInfo;
}  // namespace Tarsel

namespace golftest {

// The embedded services outlive the world whose HTTP client talks to them.
struct EmbeddedServerHolder {
    EmbeddedServerHolder();
    ~EmbeddedServerHolder();
    std::unique_ptr<golfserver::GolfServer> server;
};

// The program itself in a world of its own: the embedded stand-in services, every scene of the
// game registered by the game's own builders, a scripted headset whose steps the caller adds, and
// "GameLogic" loaded as `golf` loads it. The tests' GameProgram fixture and the benchmarks that
// drive whole rounds build on it.
class ProgramHarness : private EmbeddedServerHolder, public testing_support::WorldHarness {
public:
    static constexpr float kFrame = 1.0f / 72.0f;

    // Starts the services and installs the game's classes, scenes and scripted headset.
    void Open();

    // Loads "GameLogic" and runs until the menu has started and the player has logged in.
    bool Boot();
    // GoPlay and frames until the first turn; false when it never came.
    bool Play(std::shared_ptr<Tarsel::GameInfo> game, int maxFrames = 3000);

    Tarsel::GolfManager& gm();
    Tarsel::BallState& ball();
    // The club in the local player's hand.
    Tarsel::Club& club();
    engine::xr::ScriptedRuntime& runtime() { return *runtime_; }
    // Steps of the scripted headset, `delay` seconds from now: a press and release of the index
    // trigger, and a swing of the club in hand at that delivery.
    void PullTrigger(double delay);
    void SwingAt(double delay, float mph, float attack, float path = 0.0f, float face = 0.0f);
    // Turns the right hand's laser to the object at `path` and presses and releases the click
    // button, one frame each; false when there is no such object.
    bool ClickLaserAt(const std::string& path);
    // A course game of the first `holes` holes of the forest, with their records from the
    // services; null when the services did not answer.
    std::shared_ptr<Tarsel::GameInfo> ForestGame(Tarsel::GameMode mode, int holes);
    // A practice game of the first hole of the forest course, with its record from the services;
    // null when the services did not answer.
    std::shared_ptr<Tarsel::GameInfo> PracticeOnForest();
    // The pointer hand aims at `target` and the club hand's trigger is pressed `delay` seconds
    // from now and released a tenth of a second later.
    void PointAndRelease(const engine::Vector3& target, double delay);
    int turns() const { return turns_; }
    // The embedded stand-in services, for a test to seed.
    golfserver::GolfServer& services() { return *server; }
    int stops() const { return stops_; }

private:
    engine::xr::ScriptedRuntime* runtime_ = nullptr;
    int turns_ = 0;
    int stops_ = 0;
    std::shared_ptr<void> subscriptions_;
};

}  // namespace golftest
