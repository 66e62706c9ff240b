#include "shot/ControllerResponse.h"

#include "displays/PlayPanel.h"
#include "displays/ScoreShotBase.h"
#include "engine/ui/Button.h"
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
    // Outside practice a shown action button of the shot panel takes the press instead.
    if (!gm->IsPractice() && gm->playPanel) {
        if (engine::Button* button =
                ScoreShotBase::ActiveActionButtonIn(gm->playPanel->gameObject())) {
            button->onClick.Invoke();
            return;
        }
    }
    if (gm->ballSetter) {
        gm->ballSetter->OnTriggerPressed();
    }
}

}  // namespace Tarsel
