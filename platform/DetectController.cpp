#include "platform/DetectController.h"

#include "engine/core/SceneObject.h"
#include "platform/VRController.h"

namespace Tarsel {

namespace {

constexpr const char* kCheckName = "_checkController";

}  // namespace

void DetectController::Start() {
    if (noControllerMessage) {
        noControllerMessage->SetActive(false);
    }
}

void DetectController::Update() {
    if (!VRController::IsConnected()) {
        // One pending check per loss: a check scheduled every frame would outlive a brief
        // reconnection and show the warning early at the next loss.
        if (!IsInvoking(kCheckName)) {
            Invoke(kCheckName, kShowDelay, [this] { Check(); });
        }
        return;
    }
    CancelInvoke(kCheckName);
    if (noControllerMessage && noControllerMessage->activeSelf()) {
        noControllerMessage->SetActive(false);
    }
}

void DetectController::Check() {
    if (!VRController::IsConnected() && noControllerMessage && !noControllerMessage->activeSelf()) {
        noControllerMessage->SetActive(true);
    }
}

}  // namespace Tarsel
