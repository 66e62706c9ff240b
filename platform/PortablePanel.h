#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

// A screen on the controller that unfolds when the player turns the controller's face towards
// the eyes and folds away when he turns it off; between the two thresholds it keeps its state.
class PortablePanel : public engine::Component {
public:
    static constexpr float kStepSeconds = 0.016f;

    engine::Ref<engine::Transform> head;
    engine::Ref<engine::Transform> controller;
    engine::Ref<engine::SceneObject> panelCamera;
    engine::Ref<engine::SceneObject> screen;
    engine::Ref<engine::MeshRenderer> _light;
    float openSpeed = 0.01f;
    float minActivationAlign = 0.75f;
    float maxDeactivationAlign = 0.5f;
    bool opening = false;
    bool closing = false;
    float animationSpeed = 0.0f;
    float t = 0.0f;

    void TurnOn() {}
    void TurnOff();

    void Start() override;
    void Update() override;

private:
    void AnimationStep();
    void Schedule();
};

}  // namespace Tarsel
