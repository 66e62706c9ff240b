#include "shot/ControllerResponse.h"

#include "displays/PlayPanel.h"
#include "platform/VRController.h"
#include "round/GolfManager.h"
#include "shot/BallSetter.h"
#include "shot/ControllerSelector.h"

namespace Tarsel {

void ControllerResponse::Update() {
    const bool released = VRController::GetUp(VRButton::PrimaryIndexTrigger, Controller::Active) ||
                          VRController::GetUp(VRButton::SecondaryIndexTrigger, Controller::Active);
    if (!released || ControllerSelector::IsInteractingUI()) {
        return;
    }
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    if (gm->playPanel) {
        gm->playPanel->DisableDrone();
    }
    // The shot-result panels' action buttons take the press outside practice once they exist.
    if (gm->ballSetter) {
        gm->ballSetter->OnTriggerPressed();
    }
}

}  // namespace Tarsel
