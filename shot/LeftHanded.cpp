#include "shot/LeftHanded.h"

#include "account/PlayerData.h"
#include "account/PlayerManager.h"

namespace Tarsel {

bool LeftHanded::IsLeftHanded(bool) {
    PlayerManager* pm = PlayerManager::instance();
    return pm != nullptr && pm->GetPlayerData().LeftHanded;
}

}  // namespace Tarsel
