/*
 * Watches how the controller is turned towards the head and folds a panel open or shut in small
 * timed steps. Update only decides the direction and sets the signed speed; AnimationStep moves t
 * between 0 and 1, derives the scale and light colour from it, and schedules itself until an end
 * is reached.
 */
#include "platform/PortablePanel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace Tarsel {

namespace {

constexpr const char* kStepName = "_animationStep";

void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

}  // namespace

void PortablePanel::TurnOff() {
    engine::Log::Info("Turn off");
}

// With both flags false, a first Update below the lower threshold starts a closing that ends in
// one step and hides the camera and screen.
void PortablePanel::Start() {
    opening = false;
    closing = false;
    transform().SetLocalScale(engine::Vector3(0.1f, 0.05f, 1.0f));
}

void PortablePanel::Update() {
    if (!head || !controller) {
        return;
    }
    const engine::Vector3 up = controller->up();
    const engine::Vector3 toHead = (head->position() - controller->position()).normalized();
    // Near 1 when the controller's up axis points against the gaze; the second test below also
    // requires it to point to the head's side.
    const float align = -engine::Vector3::Dot(up, head->forward());
    if (align > minActivationAlign && engine::Vector3::Dot(up, toHead) >= 0.0f) {
        if (!opening) {
            Show(panelCamera, true);
            Show(screen, true);
            opening = true;
            closing = false;
            animationSpeed = openSpeed;
            Schedule();
        }
    } else if (align < maxDeactivationAlign && !closing) {
        opening = false;
        closing = true;
        animationSpeed = -openSpeed;
        Schedule();
    }
}

void PortablePanel::Schedule() {
    // One animation at a time: an opening still running would step on with the closing and
    // fold the panel at twice the speed.
    CancelInvoke(kStepName);
    Invoke(kStepName, kStepSeconds, [this] { AnimationStep(); });
}

void PortablePanel::AnimationStep() {
    // At 0.01 a step, opening takes about 100 steps, some 1.6 s. A reversal carries on from the
    // current t, so the panel does not jump.
    t += animationSpeed;
    bool ended = false;
    if (t > 1.0f && animationSpeed > 0.0f) {
        t = 1.0f;
        ended = true;
    } else if (t < 0.0f && animationSpeed < 0.0f) {
        t = 0.0f;
        ended = true;
    }
    // At t = 1 this is about -0.311, giving a width near 1.0 and a height of 1.0; at t = 0 both
    // are almost 0.
    const float a = 1.0488f - 1.36f * t;
    const engine::Vector3 scale = transform().localScale();
    transform().SetLocalScale(
        engine::Vector3(1.1f - a * a, 2.0f * (1.95f * t * t - 1.45f * t * t * t), scale.z));
    if (_light) {
        const float grey = 0.75f - 0.75f * t;
        _light->material()->SetColor("_BaseColor", engine::Color(grey, grey, grey, 1.0f));
    }
    if (!ended) {
        Invoke(kStepName, kStepSeconds, [this] { AnimationStep(); });
    } else if (animationSpeed < 0.0f) {
        Show(panelCamera, false);
        Show(screen, false);
    }
}

}  // namespace Tarsel
