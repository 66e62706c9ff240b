/*
 * Polls the index triggers once a frame and passes a release to one receiver: an action button if
 * one is shown, otherwise the ball setter. Before either is tried, a release over a panel is
 * dropped and the play panel's DisableDrone is called.
 */
#include "shot/ControllerResponse.h"

#include "displays/PlayPanel.h"
#include "displays/ScoreShotBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "platform/VRController.h"
#include "round/GolfManager.h"
#include "shot/BallSetter.h"
#include "shot/ControllerSelector.h"

namespace Tarsel {

namespace {

// A button the laser clicked would otherwise stay selected and take the next submit.
void ClearSelected() {
    if (engine::EventSystem* events = engine::EventSystem::current();
        events != nullptr && events->currentSelectedGameObject() != nullptr) {
        events->SetSelectedGameObject(nullptr);
    }
}

}  // namespace

engine::Button* ControllerResponse::GetActiveActionButton() const {
    GolfManager* gm = GolfManager::instance();
    // Practice yields no button, so there the release goes on to the ball setter.
    if (gm == nullptr || gm->IsPractice() || !gm->playPanel) {
        return nullptr;
    }
    return ScoreShotBase::ActiveActionButtonIn(gm->playPanel->gameObject());
}

void ControllerResponse::LateUpdate() {
    ClearSelected();
}

void ControllerResponse::Update() {
    ClearSelected();
    const bool released = VRController::GetUp(VRButton::PrimaryIndexTrigger, Controller::Active) ||
                          VRController::GetUp(VRButton::SecondaryIndexTrigger, Controller::Active);
    // The laser test comes second, so its ray is cast only in frames with a release.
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
    if (engine::Button* button = GetActiveActionButton()) {
        button->onClick.Invoke();
        // Returning here keeps one release from both pressing the button and reaching the ball
        // setter.
        return;
    }
    if (gm->ballSetter) {
        gm->ballSetter->OnTriggerPressed();
    }
}

}  // namespace Tarsel
