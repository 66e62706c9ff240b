#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "online/RoomPlayer.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class ConnectionChecker;

// The connection to the real-time service and its current room. The networking layer reports the
// connection and the room's players here; the round reads them.
class OnlineManager : public SingletonComponent<OnlineManager> {
public:
    engine::Ref<ConnectionChecker> connectionChecker;
    // Handicap by nick of the players of the current online match.
    std::map<std::string, float> playerInfo;

    bool IsConnected() const { return connected_; }
    bool IsInRoom() const { return inRoom_; }
    bool IsMasterClient() const { return master_; }
    // The room's player count; 1 outside a room.
    int GetNumPlayers() const;
    std::string GetCurrentRoomName() const { return roomName_; }
    const std::vector<RoomPlayer>& GetRoomPlayers() const { return roomPlayers_; }
    // The scene object of a room player's networked view, or none.
    engine::SceneObject* GetNetworkViewByActorId(int actorNumber) const;
    void SetView(int actorNumber, engine::SceneObject* view);

    // Resets the connection checker and forgets the networked views (at each menu start).
    void Initialize();
    void UpdateViews() {}

    void SetConnectionState(bool connected, bool master);
    void SetRoom(const std::string& roomName, std::vector<RoomPlayer> players);
    void LeaveRoom();

private:
    bool connected_ = false;
    bool inRoom_ = false;
    bool master_ = false;
    std::string roomName_;
    std::vector<RoomPlayer> roomPlayers_;
    std::map<int, engine::Ref<engine::SceneObject>> playerViews_;
};

}  // namespace Tarsel
