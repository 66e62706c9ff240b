#pragma once

#include <string>

#include "account/PlayerData.h"
#include "core/Services.h"

namespace Tarsel {

namespace Platform {
struct UserInfo;
}

// The player services.
class PlayerDB {
public:
    // "playerAutoRegisterOrLogin": logs the platform user in, registering a new player, and
    // answers with the record.
    static void AutoRegisterOrLogin(const Platform::UserInfo& userInfo,
                                    Services::Callback<PlayerData> onFinished);
    // "onlineSetStatus"; sends nothing (and never calls back) before the player has logged in.
    static void UpdateOnlineStatus(const std::string& userId, bool online,
                                   Services::Callback<bool> onFinished = {});
};

}  // namespace Tarsel
