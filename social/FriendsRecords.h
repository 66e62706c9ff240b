#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/net/Record.h"

namespace Tarsel {

// Sent in lower case, read back by the declared name.
ENGINE_ENUM(NotificationType, "Tarsel.NotificationType", Online, Friend, MatchRequest, MatchReject,
            MatchAborted, ClubHouseRequest, ClubHouseReject)

// One friendship; `wins` and `losses` are the asking player's against this friend.
struct FriendshipRowData {
    std::string useridPlayer;
    std::string useridFriend;
    std::string nick;
    std::int32_t wins = 0;
    std::int32_t losses = 0;
    bool online = false;
};
ENGINE_RECORD(FriendshipRowData, useridPlayer, useridFriend, nick, wins, losses, online);

struct FriendsList {
    std::vector<FriendshipRowData> rows;
    std::int32_t numFriends = 0;
};
ENGINE_RECORD(FriendsList, rows, numFriends);

struct Results {
    std::int32_t wins = 0;
    std::int32_t losses = 0;
};
ENGINE_RECORD(Results, wins, losses);

// One notification; `message` is a translation key shown after the sender's nick.
struct NotificationRowData {
    std::int32_t id = 0;
    std::string type;
    std::string message;
    std::string received;
    std::string invitationCode;
    std::string players;
    std::string friendUserid;
    std::string friendNick;
    std::string scoreType;
    std::int32_t tournamentId = 0;
};
ENGINE_RECORD(NotificationRowData, id, type, message, received, invitationCode, players,
              friendUserid, friendNick, scoreType, tournamentId);

// The system reacts to the first row.
struct NotificationsList {
    std::vector<NotificationRowData> rows;
    std::int32_t numUnread = 0;
};
ENGINE_RECORD(NotificationsList, rows, numUnread);

}  // namespace Tarsel
