/*
 * Carries out friend requests and club-house invitations for the local player and keeps the latest
 * network state of his friends. Requests go out through FriendsDB, and their outcome is reported
 * through the notifications component, while input errors appear in a local text that hides
 * itself. A friend request takes two calls in sequence, the second made only if the first
 * succeeds. Callbacks that use the manager hold a Ref and stop if it is gone.
 */
#include "social/FriendsManager.h"

#include <utility>

#include "core/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "online/OnlineManager.h"
#include "social/FriendsDB.h"
#include "social/PlayerNotifications.h"

namespace Tarsel {

void FriendsManager::IsPlayerInFriendList(const std::string& otherUserId,
                                          std::function<void(bool)> response) {
    // Kept for the answer, so the rows are compared with the same id the list was asked for.
    const std::string me = FriendsDB::LocalUserId();
    FriendsDB::GetFriends(
        me, 0, 0, 0,
        [me, otherUserId, response = std::move(response)](const Response& r,
                                                          const FriendsList& list) {
            if (!r.IsOk()) {
                engine::Log::Error("onlineGetFriends: " + r.details);
                return;
            }
            bool found = false;
            for (const FriendshipRowData& row : list.rows) {
                // A friendship is stored with a direction, so both are tried: a row from A to B
                // and a row from B to A each make A and B friends. An empty list answers false.
                found = found || (row.useridFriend == otherUserId && row.useridPlayer == me) ||
                        (row.useridPlayer == otherUserId && row.useridFriend == me);
            }
            if (response) {
                response(found);
            }
        });
}

void FriendsManager::SendFriendRequest(const std::string& friendId, const std::string& friendNick) {
    const std::string me = FriendsDB::LocalUserId();
    // Tested before the comparison with the local id, which can be empty too; two empty ids would
    // otherwise bring up the message about befriending yourself.
    if (friendId.empty()) {
        ShowMessage("USER NAME CANNOT BE EMPTY");
        return;
    }
    if (friendId == me) {
        ShowMessage("IT'S NICE BEING FRIENDS WITH YOURSELF, BUT TRY TO MEET NEW PEOPLE TOO!");
        return;
    }
    engine::Ref<FriendsManager> self(this);
    FriendsDB::AddFriend(me, friendId, [self, me, friendId, friendNick](const Response& r, bool) {
        if (!self) {
            return;
        }
        if (!r.IsOk()) {
            engine::Log::Error("onlineAddFriend: " + r.details);
            self->Notice(r.details);
            return;
        }
        // Sent only after AddFriend succeeded, so the friend is not told of a request that failed.
        // If this second call fails, the first is not undone.
        FriendsDB::SendNotification(
            friendId, me, NotificationType::Friend, "", "", 0, "",
            [self, friendNick](const Response& sent, bool) {
                if (!self) {
                    return;
                }
                if (!sent.IsOk()) {
                    engine::Log::Error("onlineSendNotification: " + sent.details);
                    self->Notice(sent.details);
                    return;
                }
                // The success notice waits for both calls.
                self->Notice("Friend request sent to {0}", friendNick);
            });
    });
}

void FriendsManager::SendClubHouseRequest(const std::string& friendId, int id,
                                          const std::string& clubHouseName) {
    // The name alone decides the kind of message: an empty one makes it a refusal.
    const bool invitation = !clubHouseName.empty();
    engine::Ref<FriendsManager> self(this);
    FriendsDB::SendNotification(
        friendId, FriendsDB::LocalUserId(),
        invitation ? NotificationType::ClubHouseRequest : NotificationType::ClubHouseReject, "",
        clubHouseName, id, "", [self, invitation, friendId](const Response& r, bool) {
            if (!self) {
                return;
            }
            if (!r.IsOk()) {
                self->Notice(r.details);
            } else if (invitation) {
                self->Notice("CallPlay has been sent to {0}", friendId);
            }
        });
}

void FriendsManager::FetchFriends(const std::vector<std::string>& friends) {
    if (OnlineManager* online = OnlineManager::instance()) {
        online->FetchFriends(friends);
    }
}

void FriendsManager::OnFriendListUpdate(std::vector<FriendNetworkInfo> friendList) {
    // Replaces the whole list before the listener runs, because the listener gets no arguments and
    // has to read the new state from this field.
    friendNetworkInfoList = std::move(friendList);
    if (onNetworkFriendList) {
        onNetworkFriendList();
    }
}

void FriendsManager::OnDisconnected() {
    // The entries describe lobby and room state, which is out of date once the connection is lost.
    // The listener is not called here.
    friendNetworkInfoList.clear();
}

void FriendsManager::ShowMessage(const std::string& text) {
    if (!txtMessage) {
        return;
    }
    txtMessage->SetText(LocalizationManager::TranslateText(text));
    txtMessage->gameObject().SetActive(true);
    // The delayed call holds the text itself and not the manager, and checks that it still exists
    // when the time is up.
    engine::Ref<engine::RichText> shown = txtMessage;
    Invoke("HideMessage", kMessageSeconds, [shown] {
        if (shown) {
            shown->gameObject().SetActive(false);
        }
    });
}

void FriendsManager::Notice(const std::string& message, const std::string& param) {
    // Without a notifications component the notice is dropped. A "{0}" in the message marks the
    // place for param.
    if (playerNotifications) {
        playerNotifications->NotificationResponse(message, param);
    }
}

}  // namespace Tarsel
