#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// Switches the local player's hand between the club and the controller with its laser.
class ControllerSelector : public engine::Component {
public:
    engine::Ref<engine::SceneObject> controllerModel;
    engine::Ref<engine::SceneObject> laser;
    engine::Ref<engine::SceneObject> club;
    // Layers of the interface panels' colliders.
    int uiLayerMask = -1;

    // The controller points at a panel: a ray along its forward axis meets the interface layers.
    static bool IsInteractingUI();
    // Controller mode: controller and laser shown, the club hidden.
    void SelectController();

    bool controllerMode = false;
};

}  // namespace Tarsel
