#pragma once

#include <string>

#include "account/PlayerData.h"
#include "core/Services.h"
#include "engine/net/Record.h"
#include "social/MemberData.h"

namespace Tarsel {

namespace Platform {
struct UserInfo;
}

// The reply of the trade-show kiosk's check for a player session.
struct PlayerLoginData {
    std::string userId;
    std::string code;
};
ENGINE_RECORD(PlayerLoginData, userId, code);

// The player services. The services know a player only by the user id the form carries.
class PlayerDB {
public:
    // "playerAutoRegisterOrLogin": logs the platform user in, registering a new player, and
    // answers with the record.
    static void AutoRegisterOrLogin(const Platform::UserInfo& userInfo,
                                    Services::Callback<PlayerData> onFinished);
    // "playerIsRegistered": the e-mail registered through the member app, empty without one.
    static void IsRegistered(const std::string& userid, Services::Callback<std::string> onFinished);
    // "playerUpdate" (or `service`): the whole record as the game holds it.
    static void Update(const PlayerData& record, Services::Callback<bool> onFinished = {});
    static void Update(const PlayerData& record, const std::string& service,
                       Services::Callback<bool> onFinished);
    // The form of Update, in the services' field order.
    static Services::Form UpdateForm(const PlayerData& record);
    // "playerSetInventory": the clubs owned and equipped.
    static void SetInventory(const std::string& userid, const PlayerInventory& inventory,
                             Services::Callback<bool> onFinished = {});
    // "onlineSetStatus"; sends nothing (and never calls back) before the player has logged in.
    static void UpdateOnlineStatus(const std::string& userId, bool online,
                                   Services::Callback<bool> onFinished = {});
    // "playerRefresh" for the current record's player (nothing without a logged-in record), or
    // for `userid`; the physics version goes with it when there is a physics manager. Nothing is
    // sent before the player has logged in.
    static void RefreshPlayer(Services::Callback<bool> onFinished = {});
    static void RefreshPlayer(const std::string& userid, Services::Callback<bool> onFinished = {});
    // "ratePlayer": `player` rates `ratedPlayer`.
    static void RatePlayer(const std::string& player, const std::string& ratedPlayer, int rating,
                           Services::Callback<bool> onFinished = {});

    // ---- trade-show kiosk sessions ----
    static void CheckPlayers(const std::string& questId,
                             Services::Callback<PlayerLoginData> onFinished);
    static void DravelLogin(const std::string& userId, const std::string& code,
                            Services::Callback<PlayerData> onFinished);
    static void Logout(const std::string& questId, Services::Callback<bool> onFinished = {});

    // ---- member app, for the current record's player ----
    // "ulvarAppRegister": the code the player types into the member app; empty withdraws it.
    static void LinkApp(const std::string& code, Services::Callback<bool> onFinished = {});
    // "ulvarAppReset": unlinks the member app.
    static void ResetApp(Services::Callback<bool> onFinished = {});
    // "ulvarAppGetConfirmation": whether the member app has confirmed the link.
    static void GetConfirmation(Services::Callback<bool> onFinished);
    // "ulvarAppGetMemberData": the federation membership of a linked player.
    static void GetMemberData(const std::string& userId, Services::Callback<MemberData> onFinished);

    // ---- handicap (the round's rating) ----
    // "playerGetHandicap": another player's handicap by his nick.
    static void GetUserHandicap(const std::string& nick, Services::Callback<float> onFinished);
    // "playerSetHandicap": the player's new handicap.
    static void SetHandicap(const std::string& userid, float handicap,
                            Services::Callback<bool> onFinished = {});
    // A handicap as the player services take it: the float's general text with a point.
    static std::string HandicapText(float handicap);
    // The inventory as the services take it: its JSON, "{}" for an empty text.
    static std::string InventoryText(const PlayerInventory& inventory);
};

// The player's avatar in the services.
class PlayerAvatarDB {
public:
    // "playerGetAvatar": the avatar's address.
    static void GetAvatar(const std::string& id, Services::Callback<std::string> onFinished);
    // "playerSetAvatar".
    static void SetAvatar(const std::string& id, const std::string& fileUrl,
                          Services::Callback<bool> onFinished = {});
    // "playerGetAvatarImage": the address of the avatar's picture.
    static void GetAvatarImage(const std::string& userId,
                               Services::Callback<std::string> onFinished);
};

}  // namespace Tarsel
