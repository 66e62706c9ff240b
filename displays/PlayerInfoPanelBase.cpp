/*
 * Fills the common strip from three independent sources: the player's account, the turn manager
 * and the golf manager. Each source and each widget is checked on its own, so a missing one leaves
 * just its own part unchanged. Enabling and disabling the panel switch the separate common strip
 * object on and off, while the texts are written by UpdatePanel alone.
 */
#include "displays/PlayerInfoPanelBase.h"

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "displays/GameInfoTextFormat.h"
#include "engine/core/SceneObject.h"
#include "platform/ObjectSelector.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"

namespace Tarsel {

namespace {

const PlayerData* LocalPlayer() {
    PlayerManager* players = PlayerManager::instance();
    return players != nullptr ? &players->GetPlayerData() : nullptr;
}

}  // namespace

void PlayerInfoPanelBase::OnEnable() {
    if (commonInfoPanel) {
        commonInfoPanel->SetActive(true);
    }
}

void PlayerInfoPanelBase::OnDisable() {
    if (commonInfoPanel) {
        commonInfoPanel->SetActive(false);
    }
}

void PlayerInfoPanelBase::UpdatePanel() {
    const PlayerData* pd = LocalPlayer();
    if (pd != nullptr) {
        if (txtPlayer) {
            txtPlayer->SetText(pd->Nick);
        }
        // A decimal comma shows the decimals smaller, after a point.
        if (txtHandicap) {
            txtHandicap->SetText(PlayerData::FormatHandicap(pd->Handicap));
        }
    }
    TurnManager* tm = TurnManager::instance();
    // The local player's turn index doubles as the colour index, so the selector's entries must
    // follow turn order.
    if (colorSelector && tm != nullptr) {
        colorSelector->Select(tm->GetLocalPlayerTurn());
    }
    GolfManager* gm = GolfManager::instance();
    if (modeSelector && gm != nullptr) {
        modeSelector->Select(gm->GetScoreTypeId());
    }
    if (txtGameInfo) {
        txtGameInfo->SetText(GameInfoTextFormat::GetGameInfoText());
    }
}

}  // namespace Tarsel
