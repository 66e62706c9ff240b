#include "scenes/BallAssembly.h"

#include <memory>
#include <string>

#include "account/BallSelector.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "platform/MaterialSelector.h"
#include "presentation/SoundSettings.h"
#include "scenes/CourseLayers.h"
#include "shot/BallBounce.h"
#include "shot/BallLimiter.h"
#include "shot/BallMeasures.h"
#include "shot/BallParticles.h"
#include "shot/BallRadiusAndMass.h"
#include "shot/BallRoll.h"
#include "shot/BallShadow.h"
#include "shot/BallSpin.h"
#include "shot/BallSpinV2.h"
#include "shot/BallState.h"
#include "shot/BallStopper.h"
#include "shot/BallStopperRoughPG.h"
#include "shot/BallTrail.h"
#include "shot/BallTrailFollower.h"
#include "shot/BallUtils.h"
#include "shot/BounceSounds.h"

namespace Tarsel::Scenes {

namespace {

template <class T>
T& Ensure(engine::SceneObject& object) {
    if (T* existing = object.GetComponent<T>()) {
        return *existing;
    }
    return object.AddComponent<T>();
}

// The arcade ball bounces and rolls on the engine's contacts with the course's materials; the
// aerodynamic ball bounces and rolls by its own rules, so its material adds nothing.
std::shared_ptr<engine::PhysicMaterial> ArcadeMaterial() {
    auto material = std::make_shared<engine::PhysicMaterial>("BallArcade");
    material->dynamicFriction = 0.6f;
    material->staticFriction = 0.6f;
    // The surface sets the roll: averaged with the ball's 0.6, a green of friction 0.0576 (stimp
    // 10) braked a sliding putt like one of 0.33 and it ran a sixth of its distance.
    material->frictionCombine = engine::PhysicMaterialCombine::Minimum;
    material->bounciness = 0.45f;
    return material;
}

std::shared_ptr<engine::PhysicMaterial> AerodynamicMaterial() {
    auto material = std::make_shared<engine::PhysicMaterial>("BallAerodynamic");
    material->dynamicFriction = material->staticFriction = 0.0f;
    material->frictionCombine = engine::PhysicMaterialCombine::Minimum;
    material->bounceCombine = engine::PhysicMaterialCombine::Minimum;
    return material;
}

// The trail follows the ball from an object of its own, hidden until a stroke starts it.
void AddTrail(engine::SceneObject& ball) {
    auto& trail = Ensure<BallTrail>(ball);
    if (trail.normalTrail) {
        return;
    }
    engine::SceneObject& object = engine::SceneObject::Create("BallTrail");
    auto& renderer = object.AddComponent<engine::TrailRenderer>();
    auto& follower = object.AddComponent<BallTrailFollower>();
    follower.trail = &renderer;
    follower.ballCollider = 1 << CourseLayers::kCup;
    follower.grass = 1 << CourseLayers::kSurface;
    trail.normalTrail = &renderer;
    trail.matOpaque = std::make_shared<engine::Material>("TrailOpaque");
    trail.matTransparent = std::make_shared<engine::Material>("TrailTransparent");
    renderer.SetMaterials({trail.matOpaque, trail.matTransparent});
    object.SetActive(false);
}

// Three strengths of grass and of sand thrown up at the hit.
void AddHitParticles(engine::SceneObject& ball) {
    auto& particles = Ensure<BallParticles>(ball);
    if (!particles.particlesGrass.empty()) {
        return;
    }
    for (int level = 1; level <= particles.maxLevels; ++level) {
        for (auto [list, name] : {std::pair{&particles.particlesGrass, "HitGrass"},
                                  std::pair{&particles.particlesBunker, "HitBunker"}}) {
            engine::SceneObject& object =
                engine::SceneObject::Create(std::string(name) + std::to_string(level));
            list->emplace_back(&object.AddComponent<engine::ParticleSystem>());
            object.SetActive(false);
        }
    }
}

// The ball's look: its mesh and the skin selector, plain white (0) or with the aiming line (1)
// that the club in hand picks.
void AddBallLook(engine::SceneObject& ball) {
    if (ball.GetComponent<MaterialSelector>() != nullptr) {
        return;
    }
    Ensure<engine::MeshRenderer>(ball).SetSharedMaterial(
        std::make_shared<engine::Material>("BallWhite"));
    auto& skin = ball.AddComponent<MaterialSelector>();
    skin.objects = {std::make_shared<engine::Material>("BallWhite"),
                    std::make_shared<engine::Material>("BallLined")};
    skin.defaultSelected = 0;
}

void AddShadow(BallState& ball) {
    engine::SceneObject& object = engine::SceneObject::Create("BallShadow");
    object.AddComponent<engine::SpriteRenderer>();
    auto& shadow = object.AddComponent<BallShadow>();
    shadow.ball = &ball.transform();
    shadow.ballState = &ball;
    shadow.layerMask = 1 << CourseLayers::kTerrain;
    shadow.offset = engine::Vector3(0.0f, 0.002f, 0.0f);
}

}  // namespace

void SetBallMasks(BallState& ball) {
    engine::SceneObject& object = ball.gameObject();
    object.SetLayer(CourseLayers::kBall);
    object.SetTag("ball");
    ball.grassMask = 1 << CourseLayers::kSurface;
    ball.terrainMask = 1 << CourseLayers::kTerrain;
    ball.hazardMask = (1 << CourseLayers::kTerrain) | (1 << CourseLayers::kLateralHazard) |
                      (1 << CourseLayers::kWater) | (1 << CourseLayers::kObstacle);
    ball.waterMask = (1 << CourseLayers::kWater) | (1 << CourseLayers::kTerrain);
    ball.ballMask = 1 << CourseLayers::kCup;
    if (auto* limiter = object.GetComponent<BallLimiter>()) {
        limiter->terrainMask = 1 << CourseLayers::kTerrain;
    }
    if (auto* predictor = object.GetComponent<BallUtils>()) {
        predictor->_layerMask = 1 << CourseLayers::kTerrain;
    }
    if (auto* measures = object.GetComponent<BallMeasures>()) {
        measures->lineIron = 1 << CourseLayers::kLineIron;
    }
}

void AddBallBody(BallState& ball) {
    engine::SceneObject& object = ball.gameObject();
    if (object.GetComponent<engine::SphereCollider>() == nullptr) {
        const BallSpecs* ballSpecs = object.GetComponent<BallSpecs>();
        object.AddComponent<engine::SphereCollider>().SetRadius(
            ballSpecs != nullptr ? ballSpecs->radius : BallSpecs{}.radius);
    }
    Ensure<engine::Rigidbody>(object);
    Ensure<BallLimiter>(object);
    Ensure<BallRoll>(object);
    if (object.GetComponent<BallStopperRoughPG>() == nullptr) {
        object.AddComponent<BallStopperRoughPG>().SetEnabled(false);
    }
    SetBallMasks(ball);
}

void SetBallMaterials(BallState& ball) {
    ball.ballMaterials = {ArcadeMaterial(), AerodynamicMaterial()};
}

BallState& BuildPlayedBall(engine::SceneObject& object) {
    auto& ballSpecs = Ensure<BallSpecs>(object);
    auto& ball = Ensure<BallState>(object);
    AddBallBody(ball);
    Ensure<BallSpin>(object);
    Ensure<BallSpinV2>(object);
    Ensure<BallUtils>(object);
    Ensure<BallMeasures>(object);
    SetBallMasks(ball);
    Ensure<BallBounce>(object);
    Ensure<BallStopper>(object);
    Ensure<BounceSounds>(object);
    AddTrail(object);
    AddHitParticles(object);
    AddShadow(ball);
    AddBallLook(object);
    SetBallMaterials(ball);
    auto& body = *object.GetComponent<engine::Rigidbody>();
    body.SetMass(ballSpecs.mass);
    // Air drag is the flight models' own.
    body.SetDrag(0.0f);
    // The materials, mass and stopper drag of the player's model.
    ball.SetPhysicsVersion(ball.GetPhysicsVersion());
    return ball;
}

BallSelector& AddBallModels(BallState& ball) {
    if (BallSelector* built = BallSelector::Of(ball)) {
        return *built;
    }
    engine::SceneObject& root = engine::SceneObject::Create("BallModels", ball.transform());
    auto& models = root.AddComponent<BallSelector>();
    models.ballLook = ball.GetComponent<engine::MeshRenderer>();
    // Entry 0 is the played ball's own look; then one model per club type, wood to putt.
    models.objects.emplace_back();
    for (const char* type : {"Wood", "Iron", "Pitch", "Putt"}) {
        const std::string look = std::string("Ball") + type;
        engine::SceneObject& object = engine::SceneObject::Create(look, root.transform());
        object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
            std::make_shared<engine::Material>(look));
        auto& skin = object.AddComponent<MaterialSelector>();
        skin.objects = {std::make_shared<engine::Material>(look),
                        std::make_shared<engine::Material>(look + "Lined")};
        auto& model = object.AddComponent<BallState>();
        // A look, not a ball in play: its stop (if it ever had one) goes nowhere.
        model.isSample = true;
        object.SetActive(false);
        models.objects.emplace_back(&model);
    }
    return models;
}

BallState& BuildSampleBall(engine::SceneObject& object) {
    auto& ballSpecs = Ensure<BallSpecs>(object);
    auto& ball = Ensure<BallState>(object);
    ball.isSample = true;
    AddBallBody(ball);
    Ensure<BallSpin>(object);
    Ensure<BallSpinV2>(object);
    Ensure<BallBounce>(object);
    Ensure<BallStopper>(object);
    SetBallMaterials(ball);
    auto& body = *object.GetComponent<engine::Rigidbody>();
    body.SetMass(ballSpecs.mass);
    body.SetDrag(0.0f);
    // The opponents play the arcade model.
    ball.SetPhysicsVersion(0);
    return ball;
}

}  // namespace Tarsel::Scenes
