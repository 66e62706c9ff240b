#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class AudioSource;
class BoxCollider;
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

class PlaneConform;

// The golf cart: the player points at it and releases the pointer to sit in it, drives with the
// index triggers, steers with the head, brakes with the first face button and gets out with the
// second one or by leaning out. The cart follows the ground under its four wheels.
class Buggy : public engine::Component,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler {
public:
    static constexpr float kWheelRayHeight = 10.0f;
    static constexpr float kNoGround = -10.0f;

    int terrain = 0;
    float wheelRadius = 0.25f;
    float playerHeight = 0.6f;
    // Front pair first, rear pair second.
    std::vector<engine::Ref<engine::Transform>> wheels;
    engine::Ref<engine::Transform> steeringWheel;
    engine::Ref<engine::Transform> seat;
    engine::Ref<engine::SceneObject> controller;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> headTracker;
    float acceleration = 5.0f;
    float maxSpeed = 10.0f;
    float turnSpeed = 0.2f;
    float distanceWheelsForward = 1.68f;
    float distanceWheelsRight = 1.02f;
    bool enablePhysics = false;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<PlaneConform> shadow;
    engine::Vector3 originalOffset;
    float speed = 0.0f;
    engine::Vector3 direction;

    bool driving() const { return driving_; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void GetIn();
    void GetOut();
    // Moves the cart and re-seats the player without turning the rig.
    void SetPosition(const engine::Vector3& position);

    // The height of a wheel above the ground (negative when it sinks in), or -10 without ground.
    float WheelHeight(const engine::Transform& wheel) const;
    float EnginePitch() const;

    void Update() override;

private:
    // The rig's parts the scene did not set, taken from the game's own rig.
    void FindRig();
    void ReadInput(float dt);
    void FollowTerrain();
    void Steer();
    void Seat(bool turn);
    void UpdateSound();
    void EnableHeight(bool enable);

    bool driving_ = false;
    // The frame the player got in: the pointer's release then is no brake release.
    std::int64_t gotInFrame_ = -1;
};

}  // namespace Tarsel
