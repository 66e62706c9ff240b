#include "tools/ShotRange.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "course/CourseMap.h"
#include "course/ProceduralTerrain.h"
#include "displays/PlayPanel.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "online/AvatarBalls.h"
#include "online/AvatarManager.h"
#include "online/BotManager.h"
#include "online/OnlineManager.h"
#include "presentation/CameraManager.h"
#include "round/EventManager.h"
#include "round/GameRequirements.h"
#include "round/GolfManager.h"
#include "round/IGameLogic.h"
#include "round/ISceneInitializer.h"
#include "round/TurnManager.h"
#include "shot/BallBounce.h"
#include "shot/BallSetter.h"
#include "shot/BallSpecs.h"
#include "shot/BallSpinV2.h"
#include "shot/BallState.h"
#include "shot/BallStopper.h"
#include "shot/Club.h"
#include "shot/ClubModelTable.h"
#include "shot/ClubSwingScript.h"
#include "shot/ControllerSelector.h"
#include "shot/DDAManager.h"
#include "shot/LaunchMath.h"
#include "shot/PhysicsSelector.h"
#include "shot/PlayerOffset.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"
#include "shot/Swing.h"
#include "shot/WeatherManager.h"
#include "tests/support/CourseKit.h"

namespace Tarsel::Tools {

using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr float kStep = 0.02f;

// One player on the range: the stroke goes to the ball, nothing is scored.
class RangeLogic : public IGameLogic {
public:
    GameInfo* GetGameInfo() override { return nullptr; }
    ScoreLogicBase* GetScoreLogic() override { return nullptr; }
    engine::Transform* GetCurrentHole() override { return nullptr; }
    int ShotsLeft() override { return 1; }
    void Initialize(std::shared_ptr<GameInfo>) override {}
    void SetPause(bool) override {}
    void OnTransition(bool) override {}
    void OnStarted() override {}
    void OnFinished() override {}
    void OnFinishedTarget() override {}
    void OnWaitBall() override {}
    void OnPlaceBall() override {}
    void OnClubHit() override {
        if (GolfManager* gm = GolfManager::instance(); gm != nullptr && gm->ball) {
            gm->ball->OnClubHit();
        }
    }
    void OnStopBall() override {}
    void OnClubSelected() override {}
    bool OnMainAction(bool) override { return false; }
    void OnNextTurn() override {}
    std::vector<int> GetTurnOrder() override { return {0}; }
    void GoPlay() override {}
    void GoPlayAgain() override {}
    void GoNextStroke() override {}
    void GoNextTarget() override {}
    void GoNextTargetFromRemote() override {}
    void GoTarget(int) override {}
    bool CanPlay(int) override { return true; }
    bool IsInGame(const std::string&) override { return true; }
    bool IsInGame(int) override { return true; }
    void RemoveFromGame(int) override {}
    void UpdatePanels() override {}
};

struct Range {
    BallState* ball = nullptr;
    engine::Rigidbody* body = nullptr;
    Club* club = nullptr;
    ClubSwingScript* swing = nullptr;
};

Range Build(const ShotToolOptions& options) {
    Range r;
    SceneObject& managers = SceneObject::Create("Managers");
    GolfManager& gm = managers.AddComponent<GolfManager>();
    gm.mainMenu = false;
    gm.turnManager = &managers.AddComponent<TurnManager>();
    gm.gameLogic = std::make_unique<RangeLogic>();
    managers.AddComponent<WeatherManager>().SetWindVelocity(options.windSpeed,
                                                            options.windDirection);

    golftest::CourseKit kit;
    kit.Ground("rough1", Vector3(0.0f, 0.0f, 300.0f), 1000.0f);

    SceneObject& ballObject = SceneObject::Create("Ball");
    r.ball = &ballObject.AddComponent<BallState>();
    golftest::CourseKit::EquipBall(*r.ball);
    ballObject.AddComponent<BallSpecs>();
    ballObject.AddComponent<BallSpinV2>();
    ballObject.AddComponent<BallBounce>();
    ballObject.AddComponent<BallStopper>();
    auto arcade = std::make_shared<engine::PhysicMaterial>("BallArcade");
    // The aerodynamic ball rolls and bounces by its own rules: the engine adds nothing.
    auto aerodynamic = std::make_shared<engine::PhysicMaterial>("BallAerodynamic");
    aerodynamic->dynamicFriction = aerodynamic->staticFriction = 0.0f;
    aerodynamic->frictionCombine = engine::PhysicMaterialCombine::Minimum;
    aerodynamic->bounceCombine = engine::PhysicMaterialCombine::Minimum;
    r.ball->ballMaterials = {arcade, aerodynamic};
    r.ball->SetPhysicsVersion(1);
    r.body = ballObject.GetComponent<engine::Rigidbody>();
    gm.ball = r.ball;
    const Vector3 spot(0.0f, golftest::CourseKit::kBallRadius, 0.0f);
    r.body->SetPosition(spot);
    r.ball->OnPlaceBall();

    SceneObject& head = SceneObject::Create("Headset");
    head.SetTag("MainCamera");
    SceneObject& hand = SceneObject::Create("Hand");
    SceneObject& clubObject = SceneObject::Create("Club", hand.transform());
    SceneObject& model = SceneObject::Create("Model", clubObject.transform());
    SceneObject& end = SceneObject::Create("ClubEnd", model.transform());
    auto& headCollider = end.AddComponent<engine::BoxCollider>();
    headCollider.SetIsTrigger(true);
    headCollider.SetSize(Vector3(0.05f, 0.05f, 0.05f));
    clubObject.SetActive(false);
    r.club = &clubObject.AddComponent<Club>();
    ClubModelTable::ApplyTo(*r.club, options.club);
    r.club->container = &hand.transform();
    r.club->offsetTweak = &model.transform();
    r.club->clubEnd = &end.transform();
    r.club->headCollider = &headCollider;
    end.transform().SetLocalPosition(Vector3(0.0f, 0.0f, r.club->scaleRef));
    clubObject.SetActive(true);

    r.swing = &managers.AddComponent<ClubSwingScript>();
    r.swing->club = r.club;
    r.swing->headset = &head.transform();
    r.swing->ballPosition = spot;
    r.swing->headSpeed = options.clubSpeedMph * LaunchMath::kMphToMs;
    r.swing->attackAngle = options.attackDeg;
    r.swing->pathAngle = options.pathDeg;
    r.swing->faceAngle = options.faceDeg;
    return r;
}

}  // namespace

ShotResult ShotRange::Play(const ShotToolOptions& options) {
    engine::World world;
    const engine::World::Scope scope = world.Enter();
    // The range runs without the game's web services, which the round manager calls at its
    // start; every other fault goes to standard error.
    const engine::LogSubscription faults = engine::Log::Subscribe(
        [](const std::string& message, const std::string&, engine::LogType type) {
            const bool fault = type == engine::LogType::Error ||
                               type == engine::LogType::Exception ||
                               type == engine::LogType::Assert;
            if (fault && message.find("no web-service client") == std::string::npos) {
                std::fprintf(stderr, "%s\n", message.c_str());
            }
        });
    world.scenes().Create("Range");
    const Range r = Build(options);
    ShotResult result;

    // The ball settles; the club is disarmed while the hands jump to the top of the backswing.
    world.RunFrames(10, kStep);
    r.club->enableHit = false;
    r.swing->Address();
    world.RunFrames(5, kStep);
    r.club->enableHit = true;
    world.RunFrames(60, kStep);
    const Vector3 start = r.body->position();
    r.swing->Swing();
    if (!world.RunUntil([&] { return r.ball->IsHit() || r.swing->finished(); }, 500, kStep) ||
        !r.ball->IsHit()) {
        return result;
    }
    result.struck = true;
    const Club::LaunchRecord& launch = r.club->lastLaunch;
    result.clubMph = launch.clubHeadSpeed * LaunchMath::kMsToMph;
    result.attackDeg = launch.attackAngle;
    result.dynamicLoftDeg = launch.dynamicLoft;
    result.ballMph = launch.ballSpeed * LaunchMath::kMsToMph;
    result.launchDeg = launch.launchAngle;
    result.spinRpm = launch.totalSpin * LaunchMath::kRadPerSecToRpm;
    result.spinAxisDeg = launch.spinAxisDeg;

    const auto flat = [&](const Vector3& p) { return LaunchMath::Flat(p - start).magnitude(); };
    bool airborne = false;
    bool landed = false;
    int frames = 0;
    const int maxFrames = static_cast<int>(120.0f / kStep);
    while (frames < maxFrames && r.ball->IsHit()) {
        world.RunFrames(1, kStep);
        ++frames;
        const Vector3 p = r.body->position();
        result.apex = std::max(result.apex, p.y - start.y);
        if (!airborne && p.y > start.y + 0.05f) {
            airborne = true;
        }
        if (airborne && !landed && r.ball->IsTouchingGround()) {
            landed = true;
            result.carry = flat(p);
            result.flightSeconds = static_cast<float>(frames) * kStep;
        }
    }
    const Vector3 rest = r.body->position();
    result.rested = r.ball->IsStopped();
    result.total = flat(rest);
    if (!landed) {
        result.carry = result.total;
    }
    result.side = rest.x - start.x;
    result.rollSeconds = static_cast<float>(frames) * kStep - result.flightSeconds;
    result.restLie = r.ball->GetTurfZone();
    return result;
}

}  // namespace Tarsel::Tools
