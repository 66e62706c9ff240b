#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/Record.h"

namespace Tarsel {

// One player of a club-house list. `isFriend`: empty when not a friend of the asking player,
// "1" while a friend request is pending, any other text for a friend.
struct ClubHousePlayer {
    std::string userId;
    std::string nick;
    std::string lobby;
    std::string room;
    std::int32_t tournamentId = 0;
    bool checking = false;
    std::string isFriend;
    bool hasRecentActivity = false;
};
ENGINE_RECORD(ClubHousePlayer, userId, nick, lobby, room, tournamentId, checking, isFriend,
              hasRecentActivity);

// A page of players; `nextUpdate` is the service's advice in seconds (0 or less: none).
struct ClubHousePlayerList {
    std::vector<ClubHousePlayer> rows;
    std::int32_t cachedOffset = 0;
    std::int32_t nextUpdate = 0;
    std::int32_t numRows = 0;
};
ENGINE_RECORD(ClubHousePlayerList, rows, cachedOffset, nextUpdate, numRows);

// The online counts of the main menu.
struct ClubHousePlayersMain {
    std::int32_t playersOnline = 0;
    std::int32_t friendsOnline = 0;
};
ENGINE_RECORD(ClubHousePlayersMain, playersOnline, friendsOnline);

// One match room of a club house. The service spells the tournament key "tournamendId".
struct ClubHouseRoom {
    std::string room;
    std::string creation;
    std::int32_t timeLeft = 0;
    std::string creator;
    std::string creatorNick;
    bool playing = false;
    bool privateChat = false;
    bool friends = false;
    std::string gameMode;
    std::string course;
    std::string scoring;
    std::string holeSet;
    std::string clubs;
    std::string attempts;
    std::string holes;
    std::string greenSpeed;
    std::string orography;
    std::int32_t playerNum = 0;
    std::int32_t tournamendId = 0;
};
ENGINE_RECORD(ClubHouseRoom, room, creation, timeLeft, creator, creatorNick, playing, privateChat,
              friends, gameMode, course, scoring, holeSet, clubs, attempts, holes, greenSpeed,
              orography, playerNum, tournamendId);

struct ClubHouseRoomList {
    std::vector<ClubHouseRoom> rows;
};
ENGINE_RECORD(ClubHouseRoomList, rows);

// One club house of the lobby-selection screen.
struct ClubHouseLobby {
    std::string lobby;
    std::string language;
    std::int32_t players = 0;
};
ENGINE_RECORD(ClubHouseLobby, lobby, language, players);

struct ClubHouseLobbyList {
    std::vector<ClubHouseLobby> rows;
};
ENGINE_RECORD(ClubHouseLobbyList, rows);

// The occupation of a club house; `isTournamentLobby` is 1 for an online tournament's.
struct InfoLobby {
    std::int32_t numPlayers = 0;
    std::int32_t isTournamentLobby = 0;
    std::int32_t tournamentId = 0;
};
ENGINE_RECORD(InfoLobby, numPlayers, isTournamentLobby, tournamentId);

}  // namespace Tarsel
