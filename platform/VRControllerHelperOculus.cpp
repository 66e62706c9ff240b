/*
 * Answers connection and model questions from the headset runtime and the controller model, and
 * keeps the chosen hand. Both queries ask for the runtime on each call, so they follow its current
 * state.
 */
#include "platform/VRControllerHelperOculus.h"

#include "engine/core/SceneObject.h"
#include "engine/xr/XR.h"

namespace Tarsel {

void VRControllerHelperOculus::SetLeftHanded(bool leftHanded) {
    isLeftHanded = leftHanded;
    if (helper) {
        helper->SwitchHand(leftHanded);
    }
}

bool VRControllerHelperOculus::IsConnected() {
    const engine::xr::HeadsetRuntime* runtime = engine::xr::Runtime();
    if (runtime == nullptr || !runtime->hasInputFocus()) {
        return true;
    }
    // The reference is tested before gameObject() is called on it; a missing model also counts as
    // connected.
    if (!helper || !helper->gameObject().activeInHierarchy()) {
        return true;
    }
    return helper->IsConnected();
}

int VRControllerHelperOculus::GetModel() {
    const engine::xr::HeadsetRuntime* runtime = engine::xr::Runtime();
    if (runtime == nullptr) {
        return 0;
    }
    switch (runtime->headsetType()) {
        case engine::xr::HeadsetType::Quest:
        case engine::xr::HeadsetType::LinkQuest:
            return 1;
        case engine::xr::HeadsetType::Quest2:
        case engine::xr::HeadsetType::LinkQuest2:
            return 2;
        case engine::xr::HeadsetType::Other:
            return 0;
    }
    // Reached only if headsetType() returns a value outside the listed enumerators.
    return 0;
}

}  // namespace Tarsel
