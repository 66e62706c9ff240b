#pragma once

#include <functional>
#include <string>

#include "core/Response.h"
#include "social/FriendsRecords.h"

namespace Tarsel {

// The friendship and notification services of the players. "player" fields are the local
// user id.
class FriendsDB {
public:
    template <class T>
    using Callback = std::function<void(const Response&, const T&)>;
    using BoolCallback = Callback<bool>;

    static void GetFriends(const std::string& userId, int offset, int online, int limit,
                           Callback<FriendsList> onFinish);
    static void AddFriend(const std::string& userIdPlayer, const std::string& userIdFriend,
                          BoolCallback onFinish = nullptr);
    static void ConfirmFriend(const std::string& friendId, BoolCallback onFinish = nullptr);
    static void DeleteFriend(const std::string& friendId, BoolCallback onFinish = nullptr);
    // "onlineUpdateFriendship": a win of one player over another, both by user id.
    static void UpdateFriendship(const std::string& winner, const std::string& loser,
                                 BoolCallback onFinish = nullptr);
    static void GetResults(const std::string& nick, Callback<Results> onFinish);
    static void GetAllNotifications(const std::string& userId,
                                    Callback<NotificationsList> onFinish);
    // An empty score type, invitation code or player list goes as "None".
    static void SendNotification(const std::string& receiver, const std::string& sender,
                                 NotificationType type, const std::string& scoreType,
                                 const std::string& invitationCode, int id,
                                 const std::string& players, BoolCallback onFinish = nullptr);
    // The local user id goes with the id: only the receiver marks a notification read.
    static void ReadNotification(int id, BoolCallback onFinish = nullptr);

    static std::string LocalUserId();
};

}  // namespace Tarsel
