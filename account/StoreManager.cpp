#include "account/StoreManager.h"

#include <string>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "engine/core/Log.h"

namespace Tarsel {

void StoreManager::PayCoins(std::int32_t quantity, bool) {
    PlayerManager* players = PlayerManager::instance();
    if (players == nullptr) {
        engine::Log::Error("Coins not paid: no player manager");
        return;
    }
    players->GetPlayerData().Pay("ZelkFees", quantity);
    players->SaveData(nullptr);
    engine::Log::Warning("Coins: " + std::to_string(quantity));
}

}  // namespace Tarsel
