/*
 * Runs the whole game headless against an embedded server of its own. SetUp starts that server
 * over the world's data folder, points the game's configuration at it and registers the game's
 * scenes. Boot then loads the first scene, starts counting turns and ball stops, and waits for the
 * main menu. Play needs a booted game: it goes through the GolfManager instance and sees progress
 * only through the turn counter.
 */
#include "tests/support/GameProgram.h"

#include <string>
#include <utility>

#include "account/PlayerManager.h"
#include "app/EmbeddedServer.h"
#include "core/GameConfig.h"
#include "engine/core/Event.h"
#include "engine/core/Find.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "scenes/GameScenes.h"
#include "server/GolfServer.h"
#include "shot/BallState.h"
#include "shot/Club.h"

namespace golftest {

namespace {
struct Subscriptions {
    engine::Subscription turn;
    engine::Subscription stop;
};
}  // namespace

EmbeddedServerHolder::EmbeddedServerHolder() = default;
EmbeddedServerHolder::~EmbeddedServerHolder() = default;

void GameProgram::SetUp() {
    // Server and client configuration must carry the same text, so it is made once and given to
    // both.
    const std::string proving = Tarsel::App::EmbeddedServer::NewProvingText();
    server = Tarsel::App::EmbeddedServer::Start(world().dataFolder(), proving);
    Tarsel::GameConfig config;
    config.provingText = proving;
    config.SetServiceRoot(server->baseUrl());
    config.auxServicesRoot = server->auxRoot();
    config.translationsRoot = server->translationRoot();
    Tarsel::GameConfig::Install(config);
    Tarsel::Scenes::RegisterGameScenes(world().scenes());
}

bool GameProgram::Boot() {
    world().scenes().LoadAsync("GameLogic", engine::LoadSceneMode::Single);
    // The events object must exist before anything can subscribe to it, so the scene gets up to
    // five frames to bring it up.
    if (!RunUntil([] { return Tarsel::GameEvents::instance() != nullptr; }, 5, kFrame)) {
        return false;
    }
    auto* events = Tarsel::GameEvents::instance();
    auto subscriptions = std::make_shared<Subscriptions>();
    subscriptions->turn = events->onNextTurn.Subscribe([this] { ++turns_; });
    subscriptions->stop = events->onStopBall.Subscribe([this] { ++stops_; });
    subscriptions_ = std::move(subscriptions);
    return RunUntil(
        [] {
            // Both managers are checked for null on each frame, since the wait may begin before
            // they exist.
            auto* players = Tarsel::PlayerManager::instance();
            auto* manager = Tarsel::GolfManager::instance();
            return players != nullptr && players->IsLoggedIn() && manager != nullptr &&
                   manager->IsMainMenu();
        },
        2000, kFrame);
}

bool GameProgram::Play(std::shared_ptr<Tarsel::GameInfo> game, int maxFrames) {
    // Taken before GoPlay so that turns of an earlier game don't count: with turns_ at 2, the wait
    // ends once it reaches 3.
    const int before = turns_;
    gm().GoPlay(std::move(game));
    return RunUntil([&] { return turns_ > before; }, maxFrames, kFrame);
}

Tarsel::GolfManager& GameProgram::gm() {
    return *Tarsel::GolfManager::instance();
}

Tarsel::BallState& GameProgram::ball() {
    return *gm().ball;
}

Tarsel::Club& GameProgram::club() {
    return *engine::FindObjectOfType<Tarsel::Club>();
}

}  // namespace golftest
