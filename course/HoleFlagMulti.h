#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/TriggerListener.h"
#include "engine/render/MeshRenderer.h"
#include "shot/BallState.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tarsel {

// The flag of a hole in play: it rises out of the cup as the ball comes in and sinks when the
// ball waits to be played; its cloth is coloured by the hole's state on the putting green and
// in mini golf, and turned into the wind in course play.
class HoleFlagMulti : public engine::Component, public engine::ITriggerListener {
public:
    static constexpr const char* kClothColor = "Color_4994732";

    float maxLift = 0.3f;
    float minPlayerDistance = 2.0f;
    float disableFlagDistance = 1.1f;
    engine::Ref<engine::SceneObject> flagContainer;
    engine::Ref<engine::MeshRenderer> flag;
    engine::Ref<engine::SceneObject> flagEnableObject;
    engine::Color normalColor = engine::Color::white();
    engine::Color finishedColor = engine::Color::green();
    bool isSingleHole = false;
    engine::Vector3 initialPosition;
    engine::Vector3 upPosition;
    bool activeup = false;
    bool activedown = false;
    bool isUp = false;
    bool isDown = false;
    engine::Ref<BallState> ball;
    engine::Ref<engine::Transform> player;
    float alpha = 0.0f;
    bool autoLift = true;
    engine::Color currentColor = engine::Color::white();
    float lastDisableCheckTime = 0.0f;

    void Initialize();
    void InitializePosition();
    void SetAutoLift(bool enable);
    void ActivateFlag(bool active);
    void UpdateColor();
    void UpdateWindDirection();
    // Permanent for the game: the cloth takes the finished colour, keeping its alpha.
    void FinishFlag();

    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Tarsel
