#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "engine/net/realtime/RealtimeCallbacks.h"
#include "engine/net/realtime/RealtimeTypes.h"
#include "online/RoomPlayer.h"
#include "online/RoomProperties.h"

namespace engine {
class NetworkView;
class RealtimeClient;
class SceneObject;
}  // namespace engine

namespace Tarsel {

class ConnectionChecker;
class PlayerOffset;

// The one way into the real-time service for online play: connection, lobby and rooms, the
// local player's networked object, and the nicks, user ids and handicaps of the players met.
// The service's notifications become one-shot continuations of the pending operation.
class OnlineManager : public SingletonComponent<OnlineManager>, public engine::RealtimeCallbacks {
public:
    using Callback = std::function<void()>;

    engine::Ref<ConnectionChecker> connectionChecker;
    // Handicap by nick of the players of the current online match (the local one included).
    std::map<std::string, float> playerInfo;
    // User id by nick of the players met in the room.
    std::map<std::string, std::string> playerIds;
    std::int32_t emptyRoomTTL = 60000;
    std::vector<std::string> _expectedPlayers;
    engine::Ref<PlayerOffset> playerOffset;
    // The networked player object is created by this template's name.
    std::string playerTemplate = "OnlinePlayer";
    bool createAvatar = true;
    engine::Ref<engine::SceneObject> player;
    RoomProperties roomProperties;
    bool isPlayerOne = false;
    // The lobby the club house lists its rooms in.
    engine::TypedLobby clubHouseLobby{"ClubHouse", 0};
    bool clubHouseMatch = false;
    inline static std::uint64_t localID = 0;
    inline static std::uint64_t remoteID = 0;

    Callback onNetworkConnected;
    Callback onNetworkDisconnected;
    Callback onNetworkFriendList;

    // ---- connection ----
    bool Connect(Callback onConnected);
    void Disconnect(Callback onDisconnected);
    bool IsConnected() const { return connected_; }
    bool IsInRoom() const { return inRoom_; }
    bool IsMasterClient() const { return master_; }
    // The room's player count; 1 outside a room.
    int GetNumPlayers() const;

    // ---- lobby and rooms ----
    void JoinClubHouseLobby(const engine::TypedLobby& lobby, Callback onJoinedLobby);
    void TryJoinClubHouseRoom(const RoomProperties& properties, const std::string& roomName,
                              bool connectFirst, Callback onJoined, Callback onNotReady,
                              Callback onJoinFailed);
    void TryRejoinClubHouseRoom(Callback onJoined, Callback onNotReady, Callback onJoinFailed);
    void JoinClubHouseRoom(const RoomProperties& properties, const std::string& roomName,
                           Callback onJoined, Callback onNotReady, Callback onJoinFailed);
    void TryJoinFriendsRoom(const RoomProperties& properties, const std::string& invitationCode,
                            const std::string& players, bool connectFirst, Callback onJoined,
                            Callback onNotReady);
    void JoinFriendsRoom(const RoomProperties& properties, const std::string& roomName,
                         const std::vector<std::string>& nicks, Callback onJoined,
                         Callback onNotReady);
    void CreateFriendsRoom(const RoomProperties& properties, const std::vector<std::string>& nicks,
                           const std::string& invitationCode, bool connectFirst, Callback onJoined);
    void CreateAndJoinFriendsRoom(const RoomProperties& properties,
                                  const std::vector<std::string>& nicks,
                                  const std::string& invitationCode, Callback onJoined);
    void CreateAndJoinRoom(std::string roomName);
    void JoinRandomRoom(const RoomProperties& properties, Callback onJoined);
    void LeaveRoom(Callback onLeave);
    void LeaveRoom() { LeaveRoom(nullptr); }
    void CloseRoom();
    static std::string CreateRoomName(const std::string& id);
    std::string GetCurrentRoomName() const { return roomProperties.roomName; }

    // ---- players and views ----
    const std::vector<RoomPlayer>& GetRoomPlayers() const { return roomPlayers_; }
    // The scene object of a room player's networked view, or none.
    engine::SceneObject* GetNetworkViewByActorId(int actorNumber) const;
    void SetView(int actorNumber, engine::SceneObject* view);
    void LogViews() const;
    // Resets the connection checker and forgets the networked views (at each menu start).
    void Initialize();
    void UpdateViews() {}
    bool PlayerIsInRoom(const std::string& nick) const;
    bool PlayerIsReady(int /*turn*/) const { return false; }
    void SetOnOpponentEnterCallback(Callback callback) { onOpponentEnter_ = std::move(callback); }
    void SetOnOpponentLeaveCallback(Callback callback) { onOpponentLeave_ = std::move(callback); }
    void RemoveOnOpponentEnterCallback() { onOpponentEnter_ = nullptr; }
    std::string GetUserIdByNick(const std::string& nick) const;
    std::string GetNickByUserId(const std::string& userId) const;
    const RoomPlayer* GetOpponent() const;
    engine::NetworkView* GetOpponentView() const;
    void FetchFriends(const std::vector<std::string>& userIds);
    // Asks the player services for that player's handicap and keeps it under his nick.
    void GetHandicap(const std::string& nick);
    // Creates the local networked player (and its shared ball).
    void CreatePlayerInstance();

    // The service state as the manager mirrors it (the client's notifications refresh it).
    void SetConnectionState(bool connected, bool master);
    void SetRoom(const std::string& roomName, std::vector<RoomPlayer> players);

    // ---- lifecycle and notifications ----
    void OnEnable() override;
    void OnDisable() override;
    void OnConnected() override;
    void OnConnectedToMaster() override;
    void OnDisconnected(engine::DisconnectCause cause) override;
    void OnFriendListUpdate(const std::vector<engine::FriendInfo>& friends) override;
    void OnJoinedLobby() override;
    void OnJoinedRoom() override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnJoinRandomFailed(int code, const std::string& message) override;
    void OnLeftRoom() override;
    void OnPlayerEnteredRoom(const engine::RealtimePlayer& p) override;
    void OnPlayerLeftRoom(const engine::RealtimePlayer& p) override;
    void OnMasterClientSwitched(const engine::RealtimePlayer& p) override;

    engine::RealtimeClient& client() const;

private:
    void Refresh();
    bool Ready() const;
    bool InUnfinishedOnlineGame() const;
    void RecordUserId(const std::string& nick, const std::string& userId);
    void Run(Callback& callback, bool clear);

    bool connected_ = false;
    bool inRoom_ = false;
    bool master_ = false;
    std::string roomName_;
    std::vector<RoomPlayer> roomPlayers_;
    std::map<int, engine::Ref<engine::SceneObject>> playerViews_;
    // The name the pending join asked for: a missing room is created under it.
    std::string joiningRoom_;
    // The room this device last asked to create, and how often another device created it
    // first since the last join (a device that lost the race joins instead, a few times only).
    static constexpr int kMaxCreateRaces = 3;
    std::string creatingRoom_;
    int createRaces_ = 0;
    // The room is being rejoined into the seat the service kept for the player.
    bool rejoining_ = false;
    Callback onConnected_, onDisconnected_, onJoined_, onJoinedLobby_, onLeave_, onNotReady_,
        onJoinFailed_, onOpponentEnter_, onOpponentLeave_;
};

}  // namespace Tarsel
