#include "scenes/BallAssembly.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "presentation/SoundSettings.h"
#include "scenes/CourseLayers.h"
#include "shot/BallBounce.h"
#include "shot/BallLimiter.h"
#include "shot/BallRadiusAndMass.h"
#include "shot/BallRoll.h"
#include "shot/BallSpin.h"
#include "shot/BallSpinV2.h"
#include "shot/BallState.h"
#include "shot/BallStopper.h"
#include "shot/BallStopperRoughPG.h"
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
    Ensure<BallBounce>(object);
    Ensure<BallStopper>(object);
    Ensure<BounceSounds>(object);
    SetBallMaterials(ball);
    auto& body = *object.GetComponent<engine::Rigidbody>();
    body.SetMass(ballSpecs.mass);
    // Air drag is the flight models' own.
    body.SetDrag(0.0f);
    // The materials, mass and stopper drag of the player's model.
    ball.SetPhysicsVersion(ball.GetPhysicsVersion());
    return ball;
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
