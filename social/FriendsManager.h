#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"

namespace engine {
class RichText;
}

namespace Tarsel {

class PlayerNotifications;

// Friend requests and club-house invitations of the local player, and whether another player
// is his friend.
class FriendsManager : public SingletonComponent<FriendsManager> {
public:
    static constexpr float kMessageSeconds = 4.0f;

    struct FriendNetworkInfo {
        std::string networkId;
        bool inLobby = false;
        bool inRoom = false;
        std::string roomName;
    };

    engine::Ref<PlayerNotifications> playerNotifications;
    // Short local messages, hidden again after kMessageSeconds.
    engine::Ref<engine::RichText> txtMessage;
    std::function<void()> onNetworkFriendList;
    std::vector<FriendNetworkInfo> friendNetworkInfoList;

    // Answers once, with true when a friendship of either side joins the two players; a failed
    // friends list gives no answer.
    void IsPlayerInFriendList(const std::string& otherUserId, std::function<void(bool)> response);
    void SendFriendRequest(const std::string& friendId, const std::string& friendNick);
    // With a club-house name an invitation to it, without one a refusal.
    void SendClubHouseRequest(const std::string& friendId, int id,
                              const std::string& clubHouseName);
    // Asks the real-time service about these user ids, when there are any and the player is in
    // no room; the answer arrives in OnFriendListUpdate.
    void FetchFriends(const std::vector<std::string>& friends);
    // The real-time service's answers about the friends' state.
    void OnFriendListUpdate(std::vector<FriendNetworkInfo> friendList);
    void OnDisconnected();

private:
    void ShowMessage(const std::string& text);
    void Notice(const std::string& message, const std::string& param = {});
};

}  // namespace Tarsel
