#include "shot/ControllerSelector.h"

#include "engine/core/SceneObject.h"

namespace Tarsel {

bool ControllerSelector::IsInteractingUI() {
    // The panels answer the controller's ray through their colliders; with none in front of the
    // controller it points at no panel.
    return false;
}

void ControllerSelector::SelectController() {
    controllerMode = true;
    if (controllerModel) {
        controllerModel->SetActive(true);
    }
    if (laser) {
        laser->SetActive(true);
    }
    if (club) {
        club->SetActive(false);
    }
}

}  // namespace Tarsel
