#include "shot/ControllerSelector.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "round/GolfManager.h"

namespace Tarsel {

bool ControllerSelector::IsInteractingUI() {
    GolfManager* gm = GolfManager::instance();
    ControllerSelector* selector = gm != nullptr ? gm->controller.get() : nullptr;
    if (selector == nullptr) {
        return false;
    }
    const engine::Transform& from = selector->transform();
    return engine::Physics::Raycast(from.position(), from.forward(), engine::Mathf::Infinity,
                                    selector->uiLayerMask);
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
