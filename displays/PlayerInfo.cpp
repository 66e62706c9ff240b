/*
 * Copies the local player's nick and formatted handicap into two optional labels on each enable; a
 * change made while it stays enabled waits for the next one.
 */
#include "displays/PlayerInfo.h"

#include "account/PlayerData.h"
#include "account/PlayerManager.h"

namespace Tarsel {

void PlayerInfo::OnEnable() {
    PlayerManager* players = PlayerManager::instance();
    const PlayerData* pd = players != nullptr ? &players->GetPlayerData() : nullptr;
    if (pd == nullptr) {
        return;
    }
    if (txtPlayer) {
        txtPlayer->SetText(pd->Nick);
    }
    if (txtHandicap) {
        txtHandicap->SetText(PlayerData::FormatHandicap(pd->Handicap));
    }
}

}  // namespace Tarsel
