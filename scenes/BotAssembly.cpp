#include "scenes/BotAssembly.h"

#include <array>

#include "account/ClubSelector.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/net/realtime/NetworkView.h"
#include "engine/net/realtime/TransformSync.h"
#include "engine/physics/Rigidbody.h"
#include "online/BotCap.h"
#include "online/BotNoAvatar.h"
#include "online/CleanZone.h"
#include "online/ClubMovement.h"
#include "online/TrajectoryCalculator.h"
#include "platform/EaseAnimationBase.h"
#include "scenes/BallAssembly.h"
#include "scenes/ClubAssembly.h"
#include "scenes/CourseLayers.h"
#include "shot/BallRadiusAndMass.h"
#include "shot/BallSpin.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/PlayerSetter.h"
#include "shot/Swing.h"

namespace Tarsel::Scenes {

namespace {

using engine::Vector3;
using engine::anim::AnimationClip;
using engine::anim::PoseKey;

// The hands' pivot stands one club length (plus the ball's radius) above the ground; the shaft
// points down its forward axis at an Euler x of 90 degrees, the head then at the ball.
constexpr float kClubReach = 0.95f;
constexpr float kAddress = 90.0f;
// The hit clip turns the shaft from 150 degrees behind the ball to 150 degrees past it.
constexpr float kArc = 150.0f;

AnimationClip Clip(const char* name, float length, bool loop, std::vector<PoseKey> keys) {
    AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    clip.keys = std::move(keys);
    return clip;
}

void AddClubClips(engine::anim::Animator& animator, const Vector3& pivot) {
    const Vector3 address(kAddress, 0.0f, 0.0f);
    animator.AddState("Base Layer.Stand", Clip("Stand", 1.0f, true, {{0.0f, pivot, address}}));
    AnimationClip setBall = Clip("SetTheBall", 1.0f, false,
                                 {{0.0f, pivot, address},
                                  {0.5f, pivot, Vector3(kAddress - 20.0f, 0.0f, 0.0f)},
                                  {1.0f, pivot, address}});
    setBall.events.push_back({0.6f, "OnSetTheBallEvent"});
    animator.AddState("Base Layer.SetTheBall", std::move(setBall));
    // The waggle repeats; each end of it is where an armed swing may start.
    AnimationClip prepare = Clip("Prepare", 1.0f, true,
                                 {{0.0f, pivot, address},
                                  {0.5f, pivot, Vector3(kAddress + 8.0f, 0.0f, 0.0f)},
                                  {1.0f, pivot, address}});
    prepare.events.push_back({1.0f, "OnEndPrepareEvent"});
    animator.AddState("Base Layer.Prepare", std::move(prepare));
    AnimationClip prepareEnd = Clip("PrepareEnd", 0.2f, false, {{0.0f, pivot, address}});
    prepareEnd.events.push_back({1.0f, "OnEndPrepareEvent"});
    animator.AddState("Base Layer.PrepareEnd", std::move(prepareEnd));
    animator.AddState("Base Layer.Hit",
                      Clip("Hit", 1.0f, false,
                           {{0.0f, pivot, Vector3(kAddress + kArc, 0.0f, 0.0f)},
                            {1.0f, pivot, Vector3(kAddress - kArc, 0.0f, 0.0f)}}));
    animator.SetNext("Base Layer.SetTheBall", "Base Layer.Stand");
    animator.SetNext("Base Layer.PrepareEnd", "Base Layer.Stand");
    animator.AddTransition("Base Layer.Prepare", "endPrepare", "Base Layer.PrepareEnd");
    animator.AddTransition("Base Layer.Hit", "endHit", "Base Layer.Stand");
    animator.Play("Base Layer.Stand");
}

}  // namespace

engine::SceneObject& BuildBotTemplate(engine::Scene& scene, const std::string& name) {
    engine::SceneObject& bot = scene.CreateTemplate(name);
    bot.AddComponent<engine::NetworkView>();
    bot.AddComponent<engine::TransformSync>();
    auto& player = bot.AddComponent<BotNoAvatar>();
    player.terrainMask = 1 << CourseLayers::kTerrain;
    bot.AddComponent<RotateAroundAnimation>();
    // The rig of a computer opponent: it walks to its ball and addresses it itself.
    player.playerSetter = &bot.AddComponent<PlayerSetter>();
    player.playerSetter->isBot = true;

    engine::SceneObject& capObject = engine::SceneObject::Create("Cap", bot.transform());
    capObject.transform().SetLocalPosition(Vector3(0.0f, 1.7f, 0.0f));
    auto& cap = capObject.AddComponent<BotCap>();
    player.cap = &capObject;
    player.botCap = &cap;

    engine::SceneObject& clubsObject = engine::SceneObject::Create("Clubs", bot.transform());
    auto& selector = clubsObject.AddComponent<ClubSelector>();
    player.clubSelector = &selector;
    player.clubModels = &clubsObject.transform();
    cap.clubSelector = &selector;
    const Vector3 pivot(0.0f, kClubReach + BallSpecs{}.radius, 0.0f);
    constexpr std::array<ClubId, 4> firstOfType{ClubId::Drive, ClubId::Iron7, ClubId::PitchWedge,
                                                ClubId::Putt};
    constexpr std::array<const char*, 4> typeNames{"Wood", "Iron", "Pitch", "Putt"};
    for (std::size_t i = 0; i < firstOfType.size(); ++i) {
        engine::SceneObject& model = engine::SceneObject::Create(
            std::string("ClubModel") + typeNames[i], clubsObject.transform());
        // The swing poses the club before the club looks for the ball in the same step.
        auto& movement = model.AddComponent<ClubMovement>();
        movement.SetExecutionOrder(-10);
        auto& animator = model.AddComponent<engine::anim::Animator>();
        engine::SceneObject& hands = engine::SceneObject::Create("Hands", model.transform());
        animator.target = &hands.transform();
        movement.animator = &animator;
        AddClubClips(animator, pivot);
        Club& club = BuildClub(hands.transform(), firstOfType[i]);
        club.isBot = true;
        club.bot = &player;
        club.enableHit = false;
        club.gameObject().SetActive(true);
        model.SetActive(i == 0);
        selector.clubTypes.emplace_back(&model);
    }
    selector.clubSelected = true;
    return bot;
}

TrajectoryCalculator& BuildShotPlanner(engine::Scene& scene, HitError* hitError) {
    engine::SceneObject& object = scene.CreateObject("TrajectoryCalculator");
    auto& planner = object.AddComponent<TrajectoryCalculator>();
    // Target shots, course play, driving range, putting green, mini golf, any other. A course
    // has the most to aim at (a putt rolls to a hole, a shot lands between hazards) and takes
    // 25 samples: with 12 an opponent took 5.8 strokes a hole of forest, with 25 5.2.
    planner.numSamplesByGameType = {12, 25, 12, 10, 10, 12};
    planner.hitError = hitError;
    // The arcade ball brakes hard on the short grass, far more than the clubs' average distances
    // say: the samples reach up to four times the aimed speed, so that a putt can get to the hole.
    planner.maxSpeedVariation = 3.0f;
    engine::SceneObject& sample = scene.CreateTemplate("SampleBall");
    BallState& ball = BuildSampleBall(sample);
    ball.isSample = true;
    planner.sampleBallTemplate = &sample;
    return planner;
}

}  // namespace Tarsel::Scenes
