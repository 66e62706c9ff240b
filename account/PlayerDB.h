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

    // ---- handicap (the round's rating) ----
    // "playerGetHandicap": another player's handicap by his nick.
    static void GetUserHandicap(const std::string& nick, Services::Callback<float> onFinished);
    // "playerSetHandicap": the player's new handicap.
    static void SetHandicap(const std::string& userid, float handicap,
                            Services::Callback<bool> onFinished = {});
    // A handicap as the player services take it: the float's general text with a point.
    static std::string HandicapText(float handicap);
};

}  // namespace Tarsel
