#pragma once

#include <functional>

#include "account/PlayerData.h"
#include "core/SingletonComponent.h"

namespace Tarsel {

// Owns the local player's record for the whole run.
class PlayerManager : public SingletonComponent<PlayerManager> {
public:
    PlayerData playerData;

    PlayerData& GetPlayerData() { return playerData; }
    const PlayerData& GetPlayerData() const { return playerData; }
    bool IsRegistered() const { return playerData.IsValid(); }
    // Saves the record and marks it for upload; an invalid record is refused with an error line.
    void SaveData(const std::function<void(bool)>& onFinished);
};

}  // namespace Tarsel
