#include "account/PlayerDB.h"

#include <algorithm>
#include <utility>

#include "account/PlayerManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "platform/UserInfo.h"

namespace Tarsel {

namespace {

Services* Client(const char* call) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error(std::string("PlayerDB.") + call + ": there is no Services component");
    }
    return services;
}

}  // namespace

void PlayerDB::AutoRegisterOrLogin(const Platform::UserInfo& userInfo,
                                   Services::Callback<PlayerData> onFinished) {
    if (Services* services = Client("AutoRegisterOrLogin")) {
        services->Request<PlayerData>({{"userid", userInfo.userId}, {"nick", userInfo.displayName}},
                                      "playerAutoRegisterOrLogin", std::move(onFinished), true,
                                      false, 5);
    }
}

void PlayerDB::UpdateOnlineStatus(const std::string& userId, bool online,
                                  Services::Callback<bool> onFinished) {
    PlayerManager* players = PlayerManager::instance();
    if (players == nullptr || !players->IsLoggedIn()) {
        return;
    }
    if (Services* services = Client("UpdateOnlineStatus")) {
        services->RequestBool({{"userid", userId}, {"online", online ? "1" : "0"}},
                              "onlineSetStatus", std::move(onFinished), 5);
    }
}

// ---- handicap ----

void PlayerDB::SetHandicap(const std::string& userid, float handicap,
                           Services::Callback<bool> onFinished) {
    if (Services* services = Client("SetHandicap")) {
        services->RequestBool({{"userid", userid}, {"handicap", HandicapText(handicap)}},
                              "playerSetHandicap", std::move(onFinished), 3);
    }
}

std::string PlayerDB::HandicapText(float handicap) {
    std::string text = engine::ToString(handicap);
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

}  // namespace Tarsel
