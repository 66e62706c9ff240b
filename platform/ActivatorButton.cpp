/*
 * Polls the buttons each frame and writes the result straight to the object's active flag, which
 * is the only state kept.
 */
#include "platform/ActivatorButton.h"

#include "engine/core/SceneObject.h"
#include "platform/ControllerButtons.h"

namespace Tarsel {

void ActivatorButton::Start() {
    if (activatingObject) {
        activatingObject->SetActive(enableAtStart);
    }
}

void ActivatorButton::Update() {
    if (!activatingObject || buttons.empty()) {
        return;
    }
    if (holdToEnable) {
        // A press is tested first, so a frame with both a press and a release leaves the object
        // shown.
        if (ControllerButtons::AnyDown(buttons)) {
            activatingObject->SetActive(true);
        } else if (ControllerButtons::AnyUp(buttons)) {
            activatingObject->SetActive(false);
        }
    } else if (ControllerButtons::AnyUp(buttons)) {
        activatingObject->SetActive(!activatingObject->activeSelf());
    }
}

}  // namespace Tarsel
