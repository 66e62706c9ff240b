#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

// The drone view of the current hole: it rises above the player's start point, then flies at a
// fixed world height toward the hole (through a mid waypoint on holes that have one) until the
// player leaves the view.
class CameraDrone : public engine::Component {
public:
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

    // Where the flight starts: the serve zone on the scene's first turn, else the ball.
    static engine::Vector3 StartPoint();
    // Rounded display distance (yards or metres).
    static float DisplayDistance(const engine::Vector3& a, const engine::Vector3& b);
    // Seconds for a leg of `distance` display units.
    float LegTime(float distance) const;
    void TweenRotation();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StartFlight();
    void Fly(const engine::Vector3& goal, float seconds, std::function<void()> then);
    static void Show(const engine::Ref<engine::SceneObject>& object, bool shown);

    bool started_ = false;
    engine::anim::TweenSet tweens_;
};

}  // namespace Tarsel
