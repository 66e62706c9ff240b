/*
 * Turns calls about a player into form requests to the Services component and passes the reply to
 * the caller's callback, keeping no state between calls. The methods look the component up through
 * Client and send nothing when it is missing. Replies that carry a whole player record go through
 * RequestRecord, which reads the JSON with PlayerData::ReadRecord and reports an unreadable one as
 * an error response; the other calls hand their callback straight to a typed request. Refreshing a
 * player and setting the online status also need a logged-in player. A call that sends nothing
 * never runs its callback, so a caller must not wait on it unconditionally.
 */
#include "account/PlayerDB.h"

#include <algorithm>
#include <utility>

#include "account/PlayerManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "platform/UserInfo.h"
#include "shot/PhysicsManager.h"

namespace Tarsel {

namespace {

// Looks the component up on each call, so no pointer outlives it. A null result has already been
// logged under the name in call; the methods below then just return, which leaves the caller's
// callback unrun.
Services* Client(const char* call) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error(std::string("PlayerDB.") + call + ": there is no Services component");
    }
    return services;
}

// A player record read as the player record reads the services' records: the inventory sent
// replaces the new record's default one whole. An unreadable record is a failed reply.
void RequestRecord(Services& services, Services::Form form, const char* api, const char* place,
                   Services::Callback<PlayerData> onFinished) {
    // The reply runs later than this function, so the lambda keeps a Ref and tests it again before
    // use instead of holding the plain reference from the parameter.
    engine::Ref<Services> client(&services);
    services.RequestString(
        std::move(form), api,
        [client, place, onFinished = std::move(onFinished)](const Response& response,
                                                            const std::string& msg) {
            PlayerData record;
            // An empty body or the JSON text null takes the same path as a failed request: the
            // callback gets the response as it came together with a default record. A response
            // that is OK can therefore arrive without a player in it, so callers have to look at
            // the record as well as at IsOk.
            if (!response.IsOk() || msg.empty() || msg == "null") {
                if (onFinished) {
                    onFinished(response, record);
                }
                return;
            }
            // ReadRecord returns an error text on failure and nothing on success, so entering this
            // branch means the record could not be read.
            if (auto problem = PlayerData::ReadRecord(msg, record)) {
                engine::Log::Error(std::string(place) + ": unreadable player record: " + *problem);
                // The request itself succeeded here, so passing the original response on would
                // look like a login. A new error response replaces it: message is the general text
                // for an unknown error, or empty if the component has gone, and details holds the
                // reader's own error text.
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

// The user id of the current record; empty without a player manager.
std::string CurrentUserid() {
    // Used by the member app calls, which take no user id for the player. It does not test for a
    // login, so those calls send whatever id the current record holds, even an empty one.
    PlayerManager* players = PlayerManager::instance();
    return players != nullptr ? players->GetPlayerData().Userid : std::string();
}

// Without a player manager the answer is false, so the calls guarded by it stay silent rather than
// logging an error.
bool LoggedIn() {
    PlayerManager* players = PlayerManager::instance();
    return players != nullptr && players->IsLoggedIn();
}

}  // namespace

// The platform's user id becomes the player's user id and its display name the nick. The record in
// the reply is only handed to the callback; nothing here stores it in the player manager.
void PlayerDB::AutoRegisterOrLogin(const Platform::UserInfo& userInfo,
                                   Services::Callback<PlayerData> onFinished) {
    if (Services* services = Client("AutoRegisterOrLogin")) {
        RequestRecord(*services, {{"userid", userInfo.userId}, {"nick", userInfo.displayName}},
                      "playerAutoRegisterOrLogin", "PlayerDB.AutoRegisterOrLogin",
                      std::move(onFinished));
    }
}

void PlayerDB::IsRegistered(const std::string& userid, Services::Callback<std::string> onFinished) {
    if (Services* services = Client("IsRegistered")) {
        services->RequestString({{"userid", userid}}, "playerIsRegistered", std::move(onFinished),
                                5);
    }
}

// Numbers and flags travel as text. The left-handed flag is spelled True or False here, while the
// online status below uses 1 and 0, so the two spellings are not interchangeable. The language
// comes from the services' current setting, not from the record, and a field of the record that is
// not listed here is not sent.
Services::Form PlayerDB::UpdateForm(const PlayerData& record) {
    return {{"userid", record.Userid},
            {"nick", record.Nick},
            {"leftHanded", record.LeftHanded ? "True" : "False"},
            {"bucks", std::to_string(record.Bucks)},
            {"zelkFees", std::to_string(record.ZelkFees)},
            {"handicap", HandicapText(record.Handicap)},
            {"ruvazo", std::to_string(record.Ruvazo)},
            {"inventory", InventoryText(record.Inventory)},
            {"idiom", Services::GetIdiomId()}};
}

// Shares the form and the request with the overload below; only the service name is fixed. The
// form is built before the request is sent, so later changes to the record do not alter an update
// under way.
void PlayerDB::Update(const PlayerData& record, Services::Callback<bool> onFinished) {
    Update(record, "playerUpdate", std::move(onFinished));
}

void PlayerDB::Update(const PlayerData& record, const std::string& service,
                      Services::Callback<bool> onFinished) {
    if (Services* services = Client("Update")) {
        services->RequestBool(UpdateForm(record), service, std::move(onFinished), 3);
    }
}

// Sends the inventory alone, for a change that should leave the other fields in the services as
// they are; it uses the same inventory text as UpdateForm.
void PlayerDB::SetInventory(const std::string& userid, const PlayerInventory& inventory,
                            Services::Callback<bool> onFinished) {
    if (Services* services = Client("SetInventory")) {
        services->RequestBool({{"userid", userid}, {"inventory", InventoryText(inventory)}},
                              "playerSetInventory", std::move(onFinished), 3);
    }
}

// The login is tested before the record is read for its user id. The call then goes through the
// overload below, which tests it again because it can also be called directly.
void PlayerDB::RefreshPlayer(Services::Callback<bool> onFinished) {
    PlayerManager* players = PlayerManager::instance();
    if (players == nullptr || !players->IsLoggedIn()) {
        return;
    }
    RefreshPlayer(players->GetPlayerData().Userid, std::move(onFinished));
}

void PlayerDB::RefreshPlayer(const std::string& userid, Services::Callback<bool> onFinished) {
    if (!LoggedIn()) {
        return;
    }
    Services::Form form{{"userid", userid}};
    // The version is an optional field: without a physics manager the form carries the user id
    // alone and the refresh is still sent.
    if (PhysicsManager* physics = PhysicsManager::instance()) {
        form.emplace_back("physics", std::to_string(physics->GetPhysicsVersion()));
    }
    if (Services* services = Client("RefreshPlayer")) {
        services->RequestBool(std::move(form), "playerRefresh", std::move(onFinished), 5);
    }
}

void PlayerDB::RatePlayer(const std::string& player, const std::string& ratedPlayer, int rating,
                          Services::Callback<bool> onFinished) {
    if (Services* services = Client("RatePlayer")) {
        services->RequestBool(
            {{"player", player}, {"ratedplayer", ratedPlayer}, {"rating", std::to_string(rating)}},
            "ratePlayer", std::move(onFinished), 5);
    }
}

// ---- trade-show kiosk sessions ----

void PlayerDB::CheckPlayers(const std::string& questId,
                            Services::Callback<PlayerLoginData> onFinished) {
    // The reply's userId and code match the two values DravelLogin takes, so a session found here
    // can be passed on to it.
    if (Services* services = Client("CheckPlayers")) {
        services->Request<PlayerLoginData>({{"questid", questId}}, "dravelShowPlayerConnected",
                                           std::move(onFinished), true, false, 5);
    }
}

void PlayerDB::DravelLogin(const std::string& userId, const std::string& code,
                           Services::Callback<PlayerData> onFinished) {
    if (Services* services = Client("DravelLogin")) {
        // This reply is a whole player record, as with the automatic login, so it takes the same
        // route and unreadable JSON reaches the callback as an error.
        RequestRecord(*services, {{"userid", userId}, {"code", code}}, "dravelShowRezududLogin",
                      "PlayerDB.DravelLogin", std::move(onFinished));
    }
}

void PlayerDB::Logout(const std::string& questId, Services::Callback<bool> onFinished) {
    if (Services* services = Client("Logout")) {
        services->RequestBool({{"questid", questId}}, "dravelShowLogout", std::move(onFinished), 5);
    }
}

// ---- member app ----

void PlayerDB::LinkApp(const std::string& code, Services::Callback<bool> onFinished) {
    if (Services* services = Client("LinkApp")) {
        services->RequestBool({{"userid", CurrentUserid()}, {"code", code}}, "ulvarAppRegister",
                              std::move(onFinished), 6);
    }
}

void PlayerDB::ResetApp(Services::Callback<bool> onFinished) {
    if (Services* services = Client("ResetApp")) {
        services->RequestBool({{"userid", CurrentUserid()}}, "ulvarAppReset", std::move(onFinished),
                              6);
    }
}

void PlayerDB::GetConfirmation(Services::Callback<bool> onFinished) {
    if (Services* services = Client("GetConfirmation")) {
        services->RequestBool({{"userid", CurrentUserid()}}, "ulvarAppGetConfirmation",
                              std::move(onFinished), 6);
    }
}

// Unlike the member app calls above, this one asks about the user id it is given, which need not
// be the current player's.
void PlayerDB::GetMemberData(const std::string& userId, Services::Callback<MemberData> onFinished) {
    if (Services* services = Client("GetMemberData")) {
        services->Request<MemberData>({{"userid", userId}}, "ulvarAppGetMemberData",
                                      std::move(onFinished), true, false, 3);
    }
}

void PlayerDB::UpdateOnlineStatus(const std::string& userId, bool online,
                                  Services::Callback<bool> onFinished) {
    // Tests the login of the current player, not of userId, and comes before the Services lookup
    // so that an early call logs nothing.
    if (!LoggedIn()) {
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
    // The float's text may come with a decimal comma. With one, "12,5" is sent as "12.5"; a text
    // that already has a point passes unchanged. UpdateForm and SetHandicap both use this, so the
    // services see one format.
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

std::string PlayerDB::InventoryText(const PlayerInventory& inventory) {
    std::string text = engine::ToJsonText(inventory);
    // The field must hold a JSON object even when the conversion gives no text, so an empty result
    // is sent as an object without members.
    return text.empty() ? "{}" : text;
}

// ---- avatar ----

void PlayerAvatarDB::GetAvatar(const std::string& id, Services::Callback<std::string> onFinished) {
    if (Services* services = Client("GetAvatar")) {
        services->RequestString({{"id", id}}, "playerGetAvatar", std::move(onFinished), 5);
    }
}

void PlayerAvatarDB::SetAvatar(const std::string& id, const std::string& fileUrl,
                               Services::Callback<bool> onFinished) {
    if (Services* services = Client("SetAvatar")) {
        services->RequestBool({{"id", id}, {"avatar", fileUrl}}, "playerSetAvatar",
                              std::move(onFinished), 5);
    }
}

void PlayerAvatarDB::GetAvatarImage(const std::string& userId,
                                    Services::Callback<std::string> onFinished) {
    if (Services* services = Client("GetAvatarImage")) {
        services->RequestString({{"userid", userId}}, "playerGetAvatarImage", std::move(onFinished),
                                3);
    }
}

}  // namespace Tarsel
