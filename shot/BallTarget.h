#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

// The aim marker of a club: projected onto the ground below the club's ball target while the
// ball waits to be set, and shown only where the ball may be served. The ball setter puts the
// ball on it.
class BallTarget : public engine::Component {
public:
    static constexpr float kRayHeight = 2.0f;
    static constexpr float kRayLength = 10.0f;
    // Laid flat on the ground.
    static constexpr float kFlatPitch = 90.0f;

    engine::Ref<engine::SceneObject> targetSprite;
    int layerMask = -1;
    // Above the ground, so that the marker does not flicker into it.
    float offset = 0.02f;
    // Degrees per second about the marker's own axis.
    float rotationSpeed = 50.0f;
    engine::Ref<engine::SceneObject> controller;

    // The aim marker's transform; none when the club has no marker.
    engine::Transform* GetTarget() const;

    void Start() override;
    void OnEnable() override;
    // After the other components: the club has been moved for this frame.
    void LateUpdate() override;

private:
    void Hide();
};

}  // namespace Tarsel
