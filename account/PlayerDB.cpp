#include "account/PlayerDB.h"

#include <algorithm>
#include <utility>

#include "account/PlayerManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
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
    Services* services = Client("AutoRegisterOrLogin");
    if (services == nullptr) {
        return;
    }
    // The record is read as the player record reads the services' records: the inventory sent
    // replaces the new record's default one whole.
    engine::Ref<Services> client(services);
    services->RequestString(
        {{"userid", userInfo.userId}, {"nick", userInfo.displayName}}, "playerAutoRegisterOrLogin",
        [client, onFinished = std::move(onFinished)](const Response& response,
                                                     const std::string& msg) {
            PlayerData record;
            if (!response.IsOk() || msg.empty() || msg == "null") {
                if (onFinished) {
                    onFinished(response, record);
                }
                return;
            }
            if (auto problem = PlayerData::ReadRecord(msg, record)) {
                engine::Log::Error("PlayerDB.AutoRegisterOrLogin: unreadable player record: " +
                                   *problem);
                Response unreadable;
                unreadable.status = Response::Status::Error;
                unreadable.message = client ? client->errorMessages[static_cast<std::size_t>(
                                                  Response::ErrorType::UnknownError)]
                                            : std::string();
                unreadable.details = "PayloadReadError: " + *problem;
                if (onFinished) {
                    onFinished(unreadable, PlayerData{});
                }
                return;
            }
            if (onFinished) {
                onFinished(response, record);
            }
        },
        5);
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

void PlayerDB::GetUserHandicap(const std::string& nick, Services::Callback<float> onFinished) {
    if (Services* services = Client("GetUserHandicap")) {
        services->RequestFloat({{"nick", nick}}, "playerGetHandicap", std::move(onFinished), 3);
    }
}

std::string PlayerDB::HandicapText(float handicap) {
    std::string text = engine::ToString(handicap);
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

}  // namespace Tarsel
