#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/Response.h"
#include "core/Services.h"
#include "social/ClubHouseRecords.h"

namespace Tarsel {

struct GameInfo;
class ProceduralTerrain;

// The club-house web service: its club houses (lobbies of up to 8 players), their players and
// their match rooms (up to 4 players). Lobby and room names travel in the service form (runs of
// white space as one "_"). The calls that move the player also publish his platform presence.
class ClubHouseDB {
public:
    template <class T>
    using Callback = Services::Callback<T>;

    // "Club House Spanish 2" -> "Club_House_Spanish_2".
    static std::string ToDBFormat(std::string_view name);
    static std::string ToPresenceFormat(std::string_view name);

    static void AddPlayer(const std::string& user, const std::string& lobby,
                          const std::string& room, bool isHost, const std::string& gameMode,
                          Callback<bool> onFinish = nullptr);
    static void UpdatePlayer(const std::string& user, const std::string& lobby,
                             const std::string& room, bool isHost, const std::string& gameMode,
                             Callback<bool> onFinish = nullptr);
    // The keep-alive of the local player (nothing is sent before the login).
    static void RefreshPlayer(Callback<bool> onFinish = nullptr);
    static void RefreshPlayer(const std::string& player, Callback<bool> onFinish = nullptr);
    static void DeletePlayer(const std::string& user, Callback<bool> onFinish = nullptr);
    static void RemovePlayer(const std::string& user, const std::string& room,
                             Callback<bool> onFinish = nullptr);
    static void GetPlayers(const std::string& user, int limit, int offset,
                           Callback<ClubHousePlayerList> onFinish);
    static void GetOnlinePlayers(const std::string& player, int order, int offset, bool friendsOnly,
                                 Callback<ClubHousePlayerList> onFinish);
    static void GetPlayersMain(const std::string& user, Callback<ClubHousePlayersMain> onFinish);
    // The players of a room, -1 when there is no such room.
    static void CountPlayersInRoom(const std::string& room, Callback<int> onFinish);
    static void CountPlayersInLobby(const std::string& lobby, Callback<InfoLobby> onFinish);
    static void GetPlayersInLobby(const std::string& lobby, Callback<ClubHousePlayerList> onFinish);
    static void AddRoom(const std::string& room, const std::string& lobby,
                        const std::string& gameMode, bool friends,
                        Callback<bool> onFinish = nullptr);
    static void UpdateRoom(const std::string& room, Callback<bool> onFinish = nullptr);
    static void DeleteRoom(const std::string& room, Callback<bool> onFinish = nullptr);
    static void CloseRoom(const std::string& room, Callback<bool> onFinish = nullptr);
    // True when the room's match has started.
    static void RoomIsClosed(const std::string& room, Callback<bool> onFinish);
    static void PrivateRoom(const std::string& room, bool privateChat,
                            Callback<bool> onFinish = nullptr);
    // Publishes the match's settings; `terrain` is the procedural green when there is one.
    static void UpdateMatch(const std::string& lobby, const std::string& room,
                            const GameInfo& gameInfo, const ProceduralTerrain* terrain,
                            Callback<bool> onFinish = nullptr);
    static void GetRooms(const std::string& lobby, Callback<ClubHouseRoomList> onFinish);
    static void GetRoomInfo(const std::string& room, Callback<ClubHouseRoom> onFinish);
    static void CheckPlayerRoom(const std::string& room, Callback<bool> onFinish);
    static void GetRoomTime(const std::string& room, Callback<int> onFinish);
    // The name of a club house with room to spare.
    static void GetEmptyLobby(Callback<std::string> onFinish);
    // The club house to enter for a wanted one (sent as it is).
    static void GetRegionLobby(const std::string& regionLobby, bool isTournament,
                               Callback<std::string> onFinish);
    static void GetLobbies(Callback<ClubHouseLobbyList> onFinish);

    // The presence friends see: the club house or the game mode, the lobby (the last one when
    // `lobby` is "null" or empty) and whether they may join.
    static void UpdatePresence(const std::string& lobby, const std::string& room,
                               const std::string& gameMode);
};

}  // namespace Tarsel
