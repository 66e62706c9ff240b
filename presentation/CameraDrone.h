#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/TriggerListener.h"

namespace engine {
namespace anim {
class Animator;
}
class Collider;
class SceneObject;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace Tarsel {

class DebugDroneCam;

// The drone view of the current hole: it rises above the player's start point, then flies at a
// fixed world height toward the hole (through a mid waypoint on holes that have one) until the
// player leaves the view.
class CameraDrone : public engine::Component, public engine::ITriggerListener {
public:
    // Out of line: the panel's type is complete only there.
    CameraDrone();
    ~CameraDrone() override;

    // The tuning panel, when bound.
    engine::Ref<DebugDroneCam> _debug;
    float _takeOffTweenTime = 8.0f;
    // Flight time over the full distance measured at the first activation.
    float _droneTime = 12.0f;
    float _droneHeight = 70.0f;
    float _xRot = 65.0f;
    float _defaultXRot = 90.0f;
    bool _alternativeVersion = true;
    // The authored flyover animation instead of the computed flight; set by the play panel.
    bool _flyOverVersion = false;
    engine::Ref<engine::SceneObject> heightArrows;
    // The tags of the course's volumes the drone labels as it passes over them.
    std::vector<std::string> keywords;
    std::vector<engine::Ref<engine::SceneObject>> txtBunker;
    std::vector<engine::Ref<engine::SceneObject>> txtLake;
    engine::Ref<engine::SceneObject> txtHole;
    engine::Ref<engine::SceneObject> txtGreen;
    engine::Ref<engine::SceneObject> txtMidDistance;
    engine::Ref<engine::SceneObject> spot;
    float _textOffset = 3.0f;
    std::vector<engine::Ref<engine::Transform>> waypoints;
    engine::Ref<engine::Transform> midWaypoint;
    engine::anim::Ease takeOffEase = engine::anim::Ease::InOutSine;
    engine::anim::Ease moveEase = engine::anim::Ease::InOutSine;
    std::shared_ptr<engine::anim::Tween> _tween;
    std::shared_ptr<engine::anim::Tween> _tweenRot;
    float _totalDistance = 0.0f;
    engine::Ref<engine::TrailRenderer> _trail;
    engine::Ref<engine::Collider> _collider;
    // Plays the hole's authored flyover.
    engine::Ref<engine::anim::Animator> _animator;

    float TakeOffTweenTime() const { return _takeOffTweenTime; }
    void TakeOffTweenTime(float value) { _takeOffTweenTime = value; }
    float DroneSpeed() const { return _droneTime; }
    void DroneSpeed(float value) { _droneTime = value; }
    float DroneHeight() const { return _droneHeight; }
    void DroneHeight(float value) { _droneHeight = value; }
    void XRot(float value) { _xRot = value; }
    void Flyover(bool value) { _flyOverVersion = value; }

    // Where the flight starts: the serve zone on the scene's first turn, else the ball.
    static engine::Vector3 StartPoint();
    // Rounded display distance (yards or metres).
    static float DisplayDistance(const engine::Vector3& a, const engine::Vector3& b);
    // Seconds for a leg of `distance` display units.
    float LegTime(float distance) const;
    void TweenRotation();
    // Asks the play panel to leave the drone view.
    void DisableDrone();
    void SetCameraFOV(float value);
    // Binds the tuning panel (the player rig's when none is set) and fills its inputs with the
    // drone's take-off time, flight time, height, tilt and field of view.
    void Initialize();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StartFlight();
    void Fly(const engine::Vector3& goal, float seconds, std::function<void()> then);
    static void Show(const engine::Ref<engine::SceneObject>& object, bool shown);
    // The keyword of a volume's tag; empty when the drone ignores it.
    std::string KeywordOf(const engine::Collider& volume) const;
    // "KEY 123 yd" on a hidden label, then shown.
    static void Label(const engine::Ref<engine::SceneObject>& label, const char* key,
                      const engine::Vector3& from, const engine::Vector3& to, bool distance);

    bool started_ = false;
    engine::anim::TweenSet tweens_;
};

}  // namespace Tarsel
