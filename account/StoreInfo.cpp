/*
 * Writes the player's ZelkFees balance into the panel's text, leaving the old text when the player
 * manager or text is missing.
 */
#include "account/StoreInfo.h"

#include "account/PlayerManager.h"
#include "core/SetTextLocalizationComponent.h"

namespace Tarsel {

void StoreInfo::UpdatePanel() {
    PlayerManager* players = PlayerManager::instance();
    if (players == nullptr || !_vcoins) {
        return;
    }
    _vcoins->UpdateText("{0} <sprite=\"vcoins_\" index=0>", players->GetPlayerData().ZelkFees);
}

}  // namespace Tarsel
