/*
 * Wraps the friendship and notification web services, turning typed arguments into named form
 * fields. Each request goes through Bool or Record, depending on whether the answer is a plain
 * flag or a record, and both fetch the client through Client. Results come back through the
 * callback. Some calls take both user ids from the caller, while others fill in the local one
 * themselves.
 */
#include "social/FriendsDB.h"

#include <cctype>
#include <utility>

#include "account/PlayerManager.h"
#include "core/Services.h"
#include "engine/core/Log.h"

namespace Tarsel {

namespace {

constexpr int kRetries = 5;

// Logs the name of the service that could not be reached and returns null, which Bool and Record
// take as the sign to stop. The caller's callback is then not run.
Services* Client(const char* api) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error(std::string(api) + " not sent: no web-service client");
    }
    return services;
}

void Bool(Services::Form form, const char* api, FriendsDB::BoolCallback onFinish) {
    if (Services* services = Client(api)) {
        services->RequestBool(std::move(form), api, std::move(onFinish), kRetries);
    }
}

// T selects the record type the answer is read into, and the callback receives that same type.
template <class T>
void Record(Services::Form form, const char* api, FriendsDB::Callback<T> onFinish) {
    if (Services* services = Client(api)) {
        services->Request<T>(std::move(form), api, std::move(onFinish), true, false, kRetries);
    }
}

std::string Lower(std::string text) {
    for (char& ch : text) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which a plain char can hold for bytes above 127.
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return text;
}

// Text that is not empty passes through unchanged, case included.
std::string OrNone(const std::string& text) {
    return text.empty() ? std::string("None") : text;
}

}  // namespace

std::string FriendsDB::LocalUserId() {
    PlayerManager* players = PlayerManager::instance();
    // Gives an empty string without a PlayerManager; the requests below send it as it is, without
    // a check.
    return players != nullptr ? players->GetPlayerData().Userid : std::string();
}

void FriendsDB::GetFriends(const std::string& userId, int offset, int online, int limit,
                           Callback<FriendsList> onFinish) {
    // The numbers are sent as given, with no range check or default here.
    Record<FriendsList>({{"useridplayer", userId},
                         {"offset", std::to_string(offset)},
                         {"online", std::to_string(online)},
                         {"limit", std::to_string(limit)}},
                        "onlineGetFriends", std::move(onFinish));
}

void FriendsDB::AddFriend(const std::string& userIdPlayer, const std::string& userIdFriend,
                          BoolCallback onFinish) {
    // Both ids come from the caller, and the field names differ from the "player" and "friend"
    // used to confirm or delete.
    Bool({{"useridplayer", userIdPlayer}, {"useridfriend", userIdFriend}}, "onlineAddFriend",
         std::move(onFinish));
}

void FriendsDB::ConfirmFriend(const std::string& friendId, BoolCallback onFinish) {
    Bool({{"player", LocalUserId()}, {"friend", friendId}}, "onlineConfirmFriend",
         std::move(onFinish));
}

void FriendsDB::DeleteFriend(const std::string& friendId, BoolCallback onFinish) {
    Bool({{"player", LocalUserId()}, {"friend", friendId}}, "onlineDeleteFriend",
         std::move(onFinish));
}

void FriendsDB::UpdateFriendship(const std::string& winner, const std::string& loser,
                                 BoolCallback onFinish) {
    // The order of the arguments matters: swapping them records the win for the other player.
    Bool({{"useridwinner", winner}, {"useridloser", loser}}, "onlineUpdateFriendship",
         std::move(onFinish));
}

void FriendsDB::GetResults(const std::string& nick, Callback<Results> onFinish) {
    Record<Results>({{"nick", nick}}, "onlineGetResults", std::move(onFinish));
}

void FriendsDB::GetAllNotifications(const std::string& userId,
                                    Callback<NotificationsList> onFinish) {
    Record<NotificationsList>({{"userid", userId}}, "onlineGetAllNotifications",
                              std::move(onFinish));
}

void FriendsDB::SendNotification(const std::string& receiver, const std::string& sender,
                                 NotificationType type, const std::string& scoreType,
                                 const std::string& invitationCode, int id,
                                 const std::string& players, BoolCallback onFinish) {
    // The receiver goes under "userid", the field GetAllNotifications also asks by, and the sender
    // under "frienduserid".
    Bool({{"userid", receiver},
          {"frienduserid", sender},
          {"type", Lower(engine::EnumName(type))},
          {"scoretype", OrNone(scoreType)},
          {"invitationcode", OrNone(invitationCode)},
          {"tournamentid", std::to_string(id)},
          {"players", OrNone(players)}},
         "onlineSendNotification", std::move(onFinish));
}

void FriendsDB::ReadNotification(int id, BoolCallback onFinish) {
    Bool({{"id", std::to_string(id)}, {"userid", LocalUserId()}}, "onlineSetReadNotification",
         std::move(onFinish));
}

}  // namespace Tarsel
