/*
 * Compares the player's coins with the game's fee, then the handicap with the game's limit. The
 * first test that fails opens its own screen and ends the check, so a refusal shows one screen at
 * most.
 */
#include "round/GameRequirements.h"

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "account/StoreManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "round/GameInfo.h"

namespace Tarsel {

void GameRequirements::Open(const engine::Ref<engine::SceneObject>& menu) {
    // A screen not set in the scene is skipped; the entry is still refused.
    if (menu) {
        menu->SetActive(true);
    }
}

bool GameRequirements::CheckRequirements(const GameInfo& gameInfo) {
    PlayerManager* players = PlayerManager::instance();
    const PlayerData player = players != nullptr ? players->GetPlayerData() : PlayerData{};
    // The fee itself is enough: for a fee of 10, a balance of 10 passes and 9 is refused.
    if (player.GetCashByCurrency(Currency::ZelkFees) < gameInfo.tournamentFee) {
        engine::Log::Warning("No Vantor Coins (formerly ZelkFees)");
        Open(menuNoZelkFees);
        return false;
    }
    // The limit counts only for games of one segment and is inclusive: with a limit of 18, a
    // handicap of 18.0 enters and 18.5 does not.
    if (gameInfo.segments == 1 && player.Handicap > static_cast<float>(gameInfo.handicap)) {
        engine::Log::Warning("No handicap");
        Open(menuNoHandicap);
        return false;
    }
    return true;
}

}  // namespace Tarsel
