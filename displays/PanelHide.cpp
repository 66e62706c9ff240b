/*
 * Keeps one flag, panelActive, and makes the panel and its help hint show opposite states of it. A
 * button release in Update, the two round events and TogglePanel all end in EnablePanel, where the
 * flag and both objects change together. The event subscriptions live from OnEnable to OnDisable.
 */
#include "displays/PanelHide.h"

#include "engine/core/SceneObject.h"
#include "platform/VRButton.h"
#include "platform/VRController.h"
#include "round/GameEvents.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicBase.h"
#include "round/TurnManager.h"

namespace Tarsel {

// Listening from every enabling, not only the first: a panel disabled once would otherwise
// never come back at the menu's start or at a finished target.
void PanelHide::OnEnable() {
    if (GameEvents* events = GameEvents::instance()) {
        menuStarted_ = events->onMenuStarted.Subscribe([this] { OnMenuStarted(); });
        finishedTarget_ = events->onFinishedTarget.Subscribe([this] { OnFinishedTarget(); });
    }
}

void PanelHide::OnDisable() {
    menuStarted_.Reset();
    finishedTarget_.Reset();
}

void PanelHide::Update() {
    GolfManager* gm = GolfManager::instance();
    // In the main menu the buttons are ignored, so they can't hide the panel that OnMenuStarted
    // brought up.
    if (gm == nullptr || gm->mainMenu) {
        return;
    }
    if (VRController::GetUp(VRButton::Two, Controller::Active) ||
        VRController::GetUp(VRButton::Four, Controller::Active)) {
        EnablePanel(!panelActive);
    }
}

void PanelHide::OnMenuStarted() {
    EnablePanel(true);
}

void PanelHide::OnFinishedTarget() {
    GolfManager* gm = GolfManager::instance();
    ScoreLogicBase* score = gm != nullptr ? gm->GetScoreLogic() : nullptr;
    TurnManager* turns = TurnManager::instance();
    // The event alone isn't enough: the panel returns only if the local player's own turn counts
    // as finished.
    if (score != nullptr && turns != nullptr &&
        score->IsFinishedTarget(turns->GetLocalPlayerTurn())) {
        EnablePanel(true);
    }
}

void PanelHide::TogglePanel() {
    EnablePanel(!panelActive);
}

void PanelHide::EnablePanel(bool enable) {
    panelActive = enable;
    if (panel) {
        panel->SetActive(enable);
    }
    if (help) {
        help->SetActive(!enable);
    }
}

}  // namespace Tarsel
