#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/TriggerListener.h"
#include "shot/BallState.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tarsel {

// A simpler lifting flag that moves its own object in world space, out of the way while the
// viewer stands close to it.
class HoleFlag : public engine::Component, public engine::ITriggerListener {
public:
    float maxLift = 0.3f;
    float minPlayerDistance = 2.0f;
    engine::Ref<engine::SceneObject> flag;
    engine::Vector3 initialPosition;
    engine::Vector3 upPosition;
    bool activeup = false;
    bool activedown = false;
    engine::Ref<BallState> ball;
    engine::Ref<engine::Transform> player;

    void Start() override;
    void FixedUpdate() override;
    // The ball was set again: the flag goes back down.
    void RestartActiveFlags();
    // The viewer's head is within minPlayerDistance horizontally.
    bool IsPlayerNear() const;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Tarsel
