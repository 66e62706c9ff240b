#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "kits/LoopbackServer.h"
#include "round/GameCodes.h"
#include "tests/support/GameSceneBuilder.h"
#include "tests/support/WorldTest.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {
class AvatarBalls;
class BallSetter;
class BallState;
class BotManager;
class CameraManager;
class DontShowAgainButton;
class EventManager;
class FadeScreen;
class GameEvents;
class GameRequirements;
class GolfLoader;
class GolfManager;
class MenuManager;
class OnlineManager;
class PlayPanel;
class PlayerManager;
class PlayerOffset;
class PlayerSetter;
class ServeZone;
class Services;
class SoundSM;
class TurnManager;
struct GameInfo;
struct PlayerData;
}  // namespace Tarsel

namespace golftest {

// Puts the ball at rest at `at`: the game's played ball has a body, which lies still there too.
void LayBallAt(Tarsel::BallState& ball, const engine::Vector3& at);

// A world whose scene of the long-lived managers is "GameLogic" as the game's own builder makes it
// (Scenes::BuildGameLogic): the game manager with every scene reference set, the turn keeper,
// loader, round events, the played ball and its setter, serve zone, player rig with its club,
// menus and panels, cameras, commentary, online and computer-opponent managers, four seats of
// dummy balls, and the web-service client talking to a loopback server that answers the requests
// of the game's start (version gate, login, records, news...) and every other call with
// {"status":"ok","msg":"true"}. The game scenes of GameSceneBuilder are registered, so
// GolfManager::GoPlay runs real games headless.
// The loopback server outlives the world, whose HTTP client may still hold a connection to it.
struct LoopbackServerHolder {
    LoopbackServerHolder();
    std::unique_ptr<LoopbackServer> server_;
};

class GameFixture : private LoopbackServerHolder, public testing_support::WorldTest {
protected:
    GameFixture();
    ~GameFixture() override;

    void SetUp() override;

    // Subclasses may put their own cameras or commentary in the game's place (for example one
    // that throws): add it to the object and return it; nullptr keeps the game's.
    virtual Tarsel::CameraManager* ReplaceCameraManager(engine::SceneObject& cameras);
    virtual Tarsel::SoundSM* ReplaceSoundSM(engine::SceneObject& commentary);

    // The menu scene's first start runs the version gate and the login, which the loopback
    // server answers: true once the player is logged in.
    bool LoggedIn() const;

    Tarsel::GolfManager& gm() { return *gm_; }
    Tarsel::TurnManager& turns() { return *turns_; }
    Tarsel::BallState& ball() { return *ball_; }
    Tarsel::BallSetter& ballSetter() { return *ballSetter_; }
    Tarsel::ServeZone& serveZone() { return *serveZone_; }
    Tarsel::PlayPanel& playPanel() { return *playPanel_; }
    Tarsel::PlayerSetter& rig() { return *rig_; }
    Tarsel::PlayerOffset& playerOffset() { return *playerOffset_; }
    Tarsel::GolfLoader& loader() { return *loader_; }
    Tarsel::OnlineManager& online() { return *online_; }
    Tarsel::BotManager& bots() { return *bots_; }
    Tarsel::AvatarBalls& avatarBalls() { return *avatarBalls_; }
    Tarsel::GameRequirements& requirements() { return *requirements_; }
    Tarsel::CameraManager& cameras() { return *cameras_; }
    Tarsel::EventManager& events() { return *events_; }
    Tarsel::GameEvents& gameEvents() { return *gameEvents_; }
    // Covers and uncovers within a frame, so that scene swaps stay short.
    Tarsel::FadeScreen& loadingScreen() { return *loadingScreen_; }
    Tarsel::MenuManager& menus() { return *menus_; }
    // The help hints of a shot (hidden at first).
    Tarsel::DontShowAgainButton& setBallHelp();
    Tarsel::DontShowAgainButton& dropBallHelp();
    Tarsel::DontShowAgainButton& directionHelp();
    Tarsel::DontShowAgainButton& topographyHelp();
    Tarsel::PlayerData& player();
    LoopbackServer& server() { return *server_; }
    GameSceneBuilder& sceneBuilder() { return builder_; }
    // Turn changes seen so far (GameEvents::onNextTurn).
    int nextTurns() const { return nextTurns_; }

    // A game of that mode in its usual scene, one player, no fee.
    static std::shared_ptr<Tarsel::GameInfo> MakeGame(Tarsel::ScoreType type,
                                                      Tarsel::GameMode mode);
    // GoPlay and frames until the first turn has been invoked; false when it never was.
    bool StartGame(std::shared_ptr<Tarsel::GameInfo> game, int maxFrames = 200);
    // The program ends and starts again over the same data folder: a new world with the scene
    // "GameLogic" built again, at the menu.
    void RestartOnSameDataFolder();
    // The game's own generated putting green ("ForestPG") for the next game: a flat green of
    // `holes` holes, and the fixture's ball given the played ball's body and materials, rolling
    // by the aerodynamic model.
    void UseGeneratedGreen(int holes);
    // A panel collider in front of the controller, so that it points at a panel (the next-hole
    // and hole controls act only then).
    void PointAtPanel();

private:
    void BuildGameLogic();

    GameSceneBuilder builder_;
    Tarsel::GolfManager* gm_ = nullptr;
    Tarsel::TurnManager* turns_ = nullptr;
    Tarsel::BallState* ball_ = nullptr;
    Tarsel::BallSetter* ballSetter_ = nullptr;
    Tarsel::ServeZone* serveZone_ = nullptr;
    Tarsel::PlayPanel* playPanel_ = nullptr;
    Tarsel::PlayerSetter* rig_ = nullptr;
    Tarsel::PlayerOffset* playerOffset_ = nullptr;
    Tarsel::GolfLoader* loader_ = nullptr;
    Tarsel::OnlineManager* online_ = nullptr;
    Tarsel::BotManager* bots_ = nullptr;
    Tarsel::AvatarBalls* avatarBalls_ = nullptr;
    Tarsel::GameRequirements* requirements_ = nullptr;
    Tarsel::CameraManager* cameras_ = nullptr;
    Tarsel::EventManager* events_ = nullptr;
    Tarsel::PlayerManager* players_ = nullptr;
    Tarsel::GameEvents* gameEvents_ = nullptr;
    Tarsel::FadeScreen* loadingScreen_ = nullptr;
    Tarsel::MenuManager* menus_ = nullptr;
    engine::Subscription nextTurnSubscription_;
    int nextTurns_ = 0;
};

}  // namespace golftest
