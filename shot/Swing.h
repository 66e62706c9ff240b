#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/TriggerListener.h"
#include "shot/SwingEval.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace Tarsel {

class BallState;

// The swing ring: trigger volumes laid out around the player that the club passes through in a
// swing. The volumes passed in one unbroken sweep give the swing bonus, the sweep's pace the
// swing speed, and both rate the swing for the arcade launch.
class Swing : public engine::Component {
public:
    std::int32_t steps = 30;
    std::int32_t extraSteps = 5;
    float maxAngle = 247.5f;
    float radius = 2.0f;
    engine::Vector3 scale = engine::Vector3::one();
    // One ring volume: a trigger collider tagged "swing".
    engine::Ref<engine::SceneObject> colliderPrefab;
    float maxDelay = 0.2f;
    bool enableInertia = true;
    std::int32_t maxInertiaSteps = 5;
    float inertiaDelay = 0.1f;
    bool checkReverseLoop = true;
    bool linealOutput = true;
    bool autoRotate = false;
    engine::Ref<engine::SceneObject> fixedSwing;
    bool debugColliders = false;

    float checkedSteps = 0.0f;
    std::int32_t currentCollider = -1;
    float lastHitTime = 0.0f;
    float maxBonusTime = 0.0f;
    std::int32_t inertiaInc = 0;
    SwingEval swingEval = SwingEval::Normal;
    engine::Ref<BallState> ballState;
    bool updateDebug = false;
    // The bonus out of ten, as the debug text shows it.
    std::string debugSwingText;
    // The ring's volumes, in order, and the colour each shows.
    std::vector<engine::Ref<engine::SceneObject>> volumes;
    std::vector<engine::Vector3> volumeColors;

    static constexpr const char* kVolumeLayer = "swing";

    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;

    // The ring's share of the sweep, 0 to 1.
    float GetBonus();
    // Full swings per second of the present sweep; 0 below a third of the ring.
    float GetSpeed() const;
    SwingEval EvaluateSwing(float hitSpeed, float swingBonus);
    // The rating alone.
    static SwingEval Evaluate(float hitSpeed, float swingBonus);
    std::int32_t GetCheckedSteps() const { return static_cast<std::int32_t>(checkedSteps); }
    // A ring volume was entered.
    void OnColliderHit(const engine::Collider& c);
    void OnColliderHit(const std::string& volumeName);
    void OnPlaceBall();

    // Where volume k (from 1) lies on the ring, in the ring's frame.
    engine::Vector3 VolumePosition(int k) const;

private:
    void BuildRing();
};

// The club's detector: reports the ring volumes it enters.
class SwingQuest : public engine::Component, public engine::ITriggerListener {
public:
    engine::Ref<Swing> swing;
    void OnTriggerEnter(engine::Collider& other) override;
};

// The swoosh of a moving club: louder and higher the faster the hands move.
class ClubWindSound : public engine::Component {
public:
    float minSpeed = 0.5f;
    float maxSpeed = 5.0f;
    float exponent = 2.0f;
    float pitchFactor = 0.6f;
    float minPitch = 0.4f;
    engine::Vector3 prevPos;
    float volume = 0.0f;
    float pitch = 1.0f;

    void OnEnable() override;
    void Update() override;
    // The sound for the hands' speed s (m/s, or turns per second).
    void Apply(float s);
};

// A marker plane put at the ball when it is placed.
class HitError : public engine::Component {
public:
    engine::Ref<engine::Transform> plane;
    engine::Vector3 playerPos;
    float ballDistance = 0.0f;
    float error = 0.0f;

    void Place(const engine::Vector3& position, const engine::Vector3& angles);
};

}  // namespace Tarsel
