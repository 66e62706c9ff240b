/*
 * Shows or hides the object's mesh each frame according to the hand triggers, and keeps a copy of
 * the material's colour from the start.
 */
#include "course/VisibleZone.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "platform/VRButton.h"
#include "platform/VRController.h"

namespace Tarsel {

void VisibleZone::Start() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) {
        if (const auto material = renderer->sharedMaterial()) {
            color = material->color();
        }
    }
}

void VisibleZone::Update() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) {
        return;
    }
    // Either hand is enough. Only the renderer is switched, so a value set on it elsewhere lasts
    // until the next Update.
    const bool held = VRController::Get(VRButton::PrimaryHandTrigger, Controller::Active) ||
                      VRController::Get(VRButton::SecondaryHandTrigger, Controller::Active);
    renderer->SetEnabled(held);
}

}  // namespace Tarsel
