/*
 * Extends the common strip with the event name and icon and with a distance box that appears after
 * the local player's first shot. Initialize sets the starting state for the mode, and UpdatePanel
 * then refreshes the name and decides whether the box shows. Two score logics can stand behind it,
 * and IsZELK picks which one to cast to.
 */
#include "displays/PlayerInfoPanelZELK.h"

#include "core/SetTextLocalizationComponent.h"
#include "engine/core/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "platform/ObjectSelector.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicDR.h"
#include "round/ScoreLogicZELK.h"
#include "round/TurnManager.h"

namespace Tarsel {

void PlayerInfoPanelZELK::ShowEventName() {
    GolfManager* gm = GolfManager::instance();
    if (txtZelkEvent && gm != nullptr) {
        txtZelkEvent->UpdateText(engine::EnumName(gm->clubType));
    }
}

void PlayerInfoPanelZELK::Initialize() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    if (eventPanel) {
        eventPanel->SetActive(gm->IsZELK());
    }
    // The icon is tied to IsZELK, whereas the name below is written in either mode.
    if (gm->IsZELK() && eventIconSelector) {
        eventIconSelector->Select(static_cast<int>(gm->clubType));
    }
    ShowEventName();
    for (const auto& message : messages) {
        if (message) {
            message->SetActive(false);
        }
    }
    if (lastDistance) {
        lastDistance->gameObject().SetActive(false);
    }
}

void PlayerInfoPanelZELK::UpdatePanel() {
    PlayerInfoPanelBase::UpdatePanel();
    ShowEventName();
    GolfManager* gm = GolfManager::instance();
    TurnManager* turns = TurnManager::instance();
    if (gm == nullptr || turns == nullptr || !lastDistance) {
        return;
    }
    const int local = turns->GetLocalPlayerTurn();
    // Starts as true and stays so when the cast fails, which keeps the distance box hidden without
    // a matching score logic.
    bool first = true;
    if (gm->IsZELK()) {
        auto* score = dynamic_cast<ScoreLogicZELK*>(gm->GetScoreLogic());
        first = score == nullptr || score->IsFirstShot(local);
    } else {
        auto* score = dynamic_cast<ScoreLogicDR*>(gm->GetScoreLogic());
        first = score == nullptr || score->IsFirstShot(local);
    }
    lastDistance->gameObject().SetActive(!first);
    if (!first) {
        lastDistance->UpdatePanel();
    }
}

}  // namespace Tarsel
