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

void ControllerSelector::SelectClub() {
    if (!club) {
        return;
    }
    controllerMode = false;
    if (controllerModel) {
        controllerModel->SetActive(false);
    }
    if (laser) {
        laser->SetActive(false);
    }
    club->SetActive(true);
}

void ControllerSelector::SelectMode(bool force) {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->IsMainMenu()) {
        if (!controllerMode || force) {
            SelectController();
        }
        return;
    }
    const engine::Transform& from = controllerModel ? controllerModel->transform() : transform();
    if (engine::Physics::Raycast(from.position(), from.forward(), engine::Mathf::Infinity,
                                 uiLayerMask)) {
        if (!controllerMode || force) {
            SelectController();
        }
        if (laser) {
            laser->SetActive(true);
        }
        return;
    }
    if (controllerMode || force) {
        SelectClub();
    }
}

void ControllerSelector::OnEnable() {
    if (controllerMode || !club) {
        SelectController();
    } else {
        SelectClub();
    }
}

void ControllerSelector::OnDisable() {
    if (laser) {
        laser->SetActive(false);
    }
}

void ControllerSelector::Update() {
    if (!forceController && club) {
        SelectMode(false);
    } else if (!controllerMode) {
        SelectController();
    }
}

}  // namespace Tarsel
