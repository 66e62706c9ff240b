/*
 * Builds a one-player practice tee in the current world and drives single strokes on it. The
 * constructor creates the managers, ball, headset, hand and club, and gives the round manager and
 * the swing script the same ball and club that the rig exposes. RestBallAt puts the ball back for
 * another stroke, and SwingThrough steps the world through address, stillness and downswing.
 * StrokeLogic counts each club hit and passes it on to the ball.
 */
#include "kits/ShotRig.h"

#include "course/CourseMap.h"
#include "course/ProceduralTerrain.h"
#include "displays/PlayPanel.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "kits/CourseKit.h"
#include "online/AvatarBalls.h"
#include "online/AvatarManager.h"
#include "online/BotManager.h"
#include "online/OnlineManager.h"
#include "presentation/CameraManager.h"
#include "round/EventManager.h"
#include "round/GameRequirements.h"
#include "round/GolfManager.h"
#include "round/ISceneInitializer.h"
#include "round/TurnManager.h"
#include "scenes/BallAssembly.h"
#include "scenes/ClubAssembly.h"
#include "shot/BallBounce.h"
#include "shot/BallRadiusAndMass.h"
#include "shot/BallSetter.h"
#include "shot/BallSpinV2.h"
#include "shot/BallState.h"
#include "shot/BallStopper.h"
#include "shot/Club.h"
#include "shot/ClubSwingScript.h"
#include "shot/ControllerSelector.h"
#include "shot/DDAManager.h"
#include "shot/PhysicsSelector.h"
#include "shot/PlayerOffset.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"
#include "shot/Swing.h"
#include "shot/WeatherManager.h"

namespace golftest {

using namespace Tarsel;
using engine::SceneObject;
using engine::Vector3;

// The hit is counted before the checks, so `hits` also rises when there is no round manager or
// ball to pass it to.
void StrokeLogic::OnClubHit() {
    ++hits;
    if (GolfManager* gm = GolfManager::instance(); gm != nullptr && gm->ball) {
        gm->ball->OnClubHit();
    }
}

ShotRig::ShotRig(ClubId clubId, bool ground) {
    SceneObject& managers = SceneObject::Create("Managers");
    gm = &managers.AddComponent<GolfManager>();
    gm->mainMenu = false;
    turns = &managers.AddComponent<TurnManager>();
    gm->turnManager = turns;
    // The plain pointer is taken before the move, because the round manager owns the logic
    // afterwards.
    auto stroke = std::make_unique<StrokeLogic>();
    logic = stroke.get();
    gm->gameLogic = std::move(stroke);
    managers.AddComponent<WeatherManager>();

    if (ground) {
        kit.Ground("rough1", Vector3(0.0f, 0.0f, 300.0f), 1000.0f);
    }

    SceneObject& ballObject = SceneObject::Create("Ball");
    ball = &Scenes::BuildPlayedBall(ballObject);
    ballSpecs = ballObject.GetComponent<BallSpecs>();
    ballCollider = ballObject.GetComponent<engine::SphereCollider>();
    body = ballObject.GetComponent<engine::Rigidbody>();
    spin = ballObject.GetComponent<BallSpinV2>();
    bounce = ballObject.GetComponent<BallBounce>();
    stopper = ballObject.GetComponent<BallStopper>();
    ball->SetPhysicsVersion(1);
    gm->ball = ball;

    SceneObject& head = SceneObject::Create("Headset");
    head.SetTag("MainCamera");
    headset = &head.transform();

    SceneObject& handObject = SceneObject::Create("Hand");
    hand = &handObject.transform();
    club = &Scenes::BuildClub(*hand, clubId);
    club->gameObject().AddComponent<engine::AudioSource>();
    swing = &managers.AddComponent<ClubSwingScript>();
    swing->club = club;
    swing->headset = headset;

    // This comes after the swing script exists, since RestBallAt writes to it. The centre is one
    // radius above y = 0: a radius of 0.02 gives y = 0.02.
    RestBallAt(Vector3(0.0f, ballSpecs->radius, 0.0f));
    club->gameObject().SetActive(true);
}

// `position` is the ball's centre. The contact flags are set by hand, without looking at what lies
// beneath, so no frames are needed for settling.
void ShotRig::RestBallAt(const Vector3& position) {
    body->SetPosition(position);
    body->SetVelocity(Vector3::zero());
    body->SetUseGravity(true);
    ball->data.state = BallState::State::Stop;
    ball->data.touchingGround = true;
    ball->data.atGrass = true;
    // The script must get the same position as the body, or it would swing at the ball's former
    // place.
    swing->ballPosition = position;
}

bool ShotRig::SwingThrough(int maxFrames) {
    engine::World& world = engine::World::Current();
    // The hands jump to the top of the backswing: the club is disarmed meanwhile, as when the
    // rig moves the player.
    club->enableHit = false;
    // Five frames of 0.02 s pass with the club disarmed, then 55 more with it armed: 0.1 s + 1.1 s
    // = 1.2 s.
    swing->Address();
    world.RunFrames(5, 0.02f);
    club->enableHit = true;
    world.RunFrames(55, 0.02f);
    swing->Swing();
    return world.RunUntil([this] { return swing->finished(); }, maxFrames, 0.02f);
}

}  // namespace golftest
