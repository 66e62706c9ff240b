#include "tests/support/GameFixture.h"
#include "scenes/ForestScenes.h"
#include "shot/ControllerSelector.h"

#include <stdexcept>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "core/GameConfig.h"
#include "core/Services.h"
#include "course/ProceduralTerrain.h"
#include "displays/PlayPanel.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "online/AvatarBalls.h"
#include "online/BotManager.h"
#include "online/OnlineManager.h"
#include "platform/DontShowAgainButton.h"
#include "platform/FadeScreen.h"
#include "platform/MenuManager.h"
#include "platform/PlatformAPI.h"
#include "platform/VRApi.h"
#include "presentation/CameraManager.h"
#include "presentation/SoundSM.h"
#include "round/EventManager.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GameInfoLearning.h"
#include "round/GameRequirements.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/SceneInitializer.h"
#include "round/TurnManager.h"
#include "scenes/CourseLayers.h"
#include "scenes/GameLogicScene.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/PlayerOffset.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"

namespace golftest {

LoopbackServerHolder::LoopbackServerHolder() : server_(std::make_unique<LoopbackServer>()) {
    server_->SetDefault(LoopbackReply::Json(R"({"status":"ok","msg":"true"})"));
    // The game's start: a version no newer than any build, no maintenance, and the login of the
    // fixture's player.
    server_->Script(
        "/services/appGetVersionByPlatform.php",
        LoopbackReply::Json(R"({"status":"ok","msg":"{\"version\":\"0.0\",\"message\":\"\"}"})"));
    server_->Script("/services/appMaintenance.php",
                    LoopbackReply::Json(R"({"status":"ok","msg":"false"})"));
    server_->Script("/services/playerAutoRegisterOrLogin.php",
                    LoopbackReply::Json(
                        R"({"status":"ok","msg":"{\"Userid\":\"OC_1001\",\"Nick\":\"Tester\"}"})"));
    // No hole records (the games of MakeGame carry their own), calm air and no news.
    server_->Script("/services/courseHolesInfo.php",
                    LoopbackReply::Json(R"({"status":"ok","msg":"null"})"));
    server_->Script(
        "/services/weatherGetInfo.php",
        LoopbackReply::Json(R"({"status":"ok","msg":"{\"windSpeed\":0,\"windDirection\":0}"})"));
    // After the login: the player's records and achievements, none yet.
    server_->Script("/services/recordsGetPlayer.php",
                    LoopbackReply::Json(
                        R"({"status":"ok","msg":"{\"userid\":\"OC_1001\",\"nick\":\"Tester\"}"})"));
    server_->Script(
        "/services/achievements/getAllForPlayer.php",
        LoopbackReply::Json(
            R"({"status":"ok","msg":"{\"numRows\":0,\"cachedOffset\":0,\"rows\":[]}"})"));
    server_->Script("/services/newsGet.php",
                    LoopbackReply::Json(R"({"status":"ok","msg":"{\"rows\":[]}"})"));
    // The store asks for its catalogue when it starts: an empty one.
    server_->Script("/services/storeGetItems.php",
                    LoopbackReply::Json(R"({"status":"ok","msg":"{\"rows\":[]}"})"));
    // The notifications poll of the menu: nothing unread.
    server_->Script(
        "/services/onlineGetAllNotifications.php",
        LoopbackReply::Json(R"({"status":"ok","msg":"{\"rows\":[],\"numUnread\":0}"})"));
    // The friends who hear that the player is online, and the activity ticker: none.
    server_->Script(
        "/services/onlineGetFriends.php",
        LoopbackReply::Json(R"({"status":"ok","msg":"{\"rows\":[],\"numFriends\":0}"})"));
    server_->Script(
        "/services/activity/getActivity.php",
        LoopbackReply::Json(
            R"({"status":"ok","msg":"{\"numRows\":0,\"cachedOffset\":0,\"rows\":[]}"})"));
}

GameFixture::GameFixture() = default;

GameFixture::~GameFixture() = default;

Tarsel::CameraManager* GameFixture::ReplaceCameraManager(engine::SceneObject&) {
    return nullptr;
}

Tarsel::SoundSM* GameFixture::ReplaceSoundSM(engine::SceneObject&) {
    return nullptr;
}

Tarsel::DontShowAgainButton& GameFixture::setBallHelp() {
    return *gm_->setBallHelp;
}

Tarsel::DontShowAgainButton& GameFixture::dropBallHelp() {
    return *gm_->dropBallHelp;
}

Tarsel::DontShowAgainButton& GameFixture::directionHelp() {
    return *gm_->directionHelp;
}

Tarsel::DontShowAgainButton& GameFixture::topographyHelp() {
    return *gm_->topographyHelp;
}

Tarsel::PlayerData& GameFixture::player() {
    return players_->GetPlayerData();
}

void GameFixture::SetUp() {
    BuildGameLogic();
    builder_.RegisterAll(world().scenes());
    nextTurnSubscription_ = gameEvents_->onNextTurn.Subscribe([this] { ++nextTurns_; });
    Step();
}

bool GameFixture::LoggedIn() const {
    return players_->IsLoggedIn();
}

void GameFixture::RestartOnSameDataFolder() {
    nextTurnSubscription_.Reset();
    ReopenWorld();
    nextTurns_ = 0;
    GameFixture::SetUp();
}

namespace {

// The one component of that type in the scene the game's builder made.
template <class T>
T& Built(engine::Scene& scene) {
    for (engine::SceneObject* root : scene.GetRootObjects()) {
        if (T* found = root->GetComponentInChildren<T>(true)) {
            return *found;
        }
    }
    throw std::logic_error("the game's scene holds no component the fixture keeps");
}

}  // namespace

void GameFixture::BuildGameLogic() {
    using namespace Tarsel;

    // The scene the game loads first, built by the game's own builder; the fixture points its
    // services at the loopback server and keeps references for the tests.
    GameConfig config;
    config.serviceRoots = {server_->Url("/"), server_->Url("/")};
    config.auxServicesRoot = server_->Url("/");
    config.provingText = "golf test key {0}";
    GameConfig::Install(std::move(config));
    Scenes::BuildGameLogic(scene());
    // What the loader does once "GameLogic" has loaded: the platform's services start.
    Platform::PlatformAPI::Initialize();
    VRApi::Initialize();

    gm_ = &Built<GolfManager>(scene());
    loader_ = &Built<GolfLoader>(scene());
    gameEvents_ = &Built<GameEvents>(scene());
    requirements_ = &Built<GameRequirements>(scene());
    players_ = &Built<PlayerManager>(scene());
    events_ = &Built<EventManager>(scene());
    menus_ = &Built<MenuManager>(scene());
    ball_ = gm_->ball.get();
    ballSetter_ = gm_->ballSetter.get();
    serveZone_ = gm_->serveZone.get();
    playerOffset_ = gm_->playerOffset.get();
    rig_ = gm_->playerSetter.get();
    online_ = gm_->onlineManager.get();
    bots_ = gm_->botManager.get();
    turns_ = gm_->turnManager.get();
    avatarBalls_ = turns_->avatarBalls.get();
    playPanel_ = gm_->playPanel.get();
    cameras_ = gm_->cameraManager.get();

    // Test hooks: a subclass may put its own cameras or commentary in the game's place.
    if (CameraManager* replacement = ReplaceCameraManager(cameras_->gameObject())) {
        engine::Destroy(*cameras_);
        cameras_ = replacement;
        gm_->cameraManager = replacement;
    }
    if (SoundSM* replacement = ReplaceSoundSM(events_->soundSM->gameObject())) {
        engine::Destroy(*events_->soundSM);
        events_->soundSM = replacement;
    }

    PlayerData& record = players_->GetPlayerData();
    record.Userid = "OC_1001";
    record.Nick = "Tester";
    record.SetValid(true);

    // Covers and uncovers within a frame, so that scene swaps stay short.
    loadingScreen_ = loader_->loadingScreen.get();
    loadingScreen_->backgroundSpeed = 1000.0f;
    loadingScreen_->imageSpeed = 1000.0f;
}

std::shared_ptr<Tarsel::GameInfo> GameFixture::MakeGame(Tarsel::ScoreType type,
                                                        Tarsel::GameMode mode) {
    using Tarsel::ScoreType;
    auto game = type == ScoreType::Learning ? std::make_shared<Tarsel::GameInfoLearning>()
                                            : std::make_shared<Tarsel::GameInfo>();
    game->scoreType = type;
    game->gameMode = mode;
    switch (type) {
        case ScoreType::Classic:
            game->scene = "ForestClassic";
            game->courseId = "forest";
            game->numHoles = 3;
            for (int hole = 1; hole <= 3; ++hole) {
                Tarsel::HolesInfo info;
                info.name = "Hole " + std::to_string(hole);
                info.holeNum = hole;
                info.par = 4;
                info.handicap = hole;
                game->holesInfo.push_back(info);
            }
            break;
        case ScoreType::Points:
            game->scene = "ForestZELK";
            game->clubTypes = {Tarsel::ClubType::Wood, Tarsel::ClubType::Iron,
                               Tarsel::ClubType::Pitch, Tarsel::ClubType::Putt};
            game->maxShots = 3;
            break;
        case ScoreType::Distance:
            game->scene = "ForestDR";
            game->maxShots = 3;
            break;
        case ScoreType::PuttingGreen:
            game->scene = "ForestPG";
            game->numHoles = 3;
            break;
        case ScoreType::Minigolf:
            game->scene = "ForestMG";
            game->numHoles = 3;
            break;
        case ScoreType::Learning: {
            game->scene = "Learning";
            // A lesson whose first description lasts an hour: the game runs, the lesson waits.
            static_cast<Tarsel::GameInfoLearning&>(*game).classInfo = {
                "Fixture",
                "state#input#condition#behaviour#next\nFixture\n"
                "welcome1#scene_start##delay_seconds(3600)#lesson1_end"};
            Tarsel::HolesInfo info;
            info.name = "Learning";
            info.par = 100;
            info.handicap = 4;
            game->holesInfo.push_back(info);
            break;
        }
        default:
            break;
    }
    return game;
}

bool GameFixture::StartGame(std::shared_ptr<Tarsel::GameInfo> game, int maxFrames) {
    const int before = nextTurns_;
    gm_->GoPlay(std::move(game));
    return RunUntil([&] { return nextTurns_ > before; }, maxFrames);
}

void GameFixture::PointAtPanel() {
    engine::Transform& hand = gm_->controller->transform();
    engine::SceneObject& panel = Create("Panel");
    // Square to the pointer, whichever way the hand faces: the thin side never meets the ray.
    panel.transform().SetPositionAndRotation(hand.position() + hand.forward() * 0.5f,
                                             hand.rotation());
    panel.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(1.0f, 1.0f, 0.05f));
    // On the layer of the game's panels, which the controller's pointer takes for the interface.
    panel.SetLayer(Tarsel::Scenes::CourseLayers::kUI);
}

void LayBallAt(Tarsel::BallState& ball, const engine::Vector3& at) {
    ball.transform().SetPosition(at);
    if (auto* body = ball.GetComponent<engine::Rigidbody>()) {
        body->SetPosition(at);
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
    }
}

void GameFixture::UseGeneratedGreen(int holes) {
    world().scenes().Register("ForestPG", &Tarsel::Scenes::BuildForestPG,
                              Tarsel::GolfLoader::GetPathForSceneName("ForestPG", false));
    ball().SetPhysicsVersion(1);
    // The settings the putting-green menus keep for the next green (the game's scene has them).
    engine::SceneObject* configObject =
        engine::SceneObject::Find(Tarsel::SceneInitializer::kTerrainConfigName);
    if (configObject == nullptr) {
        configObject = &Create(Tarsel::SceneInitializer::kTerrainConfigName);
    }
    auto* terrain = configObject->GetComponent<Tarsel::ProceduralTerrain>();
    auto& config =
        terrain != nullptr ? *terrain : configObject->AddComponent<Tarsel::ProceduralTerrain>();
    config.preset = 0;
    config.maxHoles = holes;
    config.greenSpeed = 11;
    config.randomize = false;
}

}  // namespace golftest
