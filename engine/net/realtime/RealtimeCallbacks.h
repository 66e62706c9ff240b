#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/realtime/NetValue.h"
#include "engine/net/realtime/RealtimeTypes.h"

namespace engine {

// What the room service tells a client; a receiver overrides what it listens to and registers
// with RealtimeClient::AddCallbackTarget (usually while enabled).
class RealtimeCallbacks {
public:
    virtual ~RealtimeCallbacks() = default;

    // The link is up (before the master server answers).
    virtual void OnConnected() {}
    // The client may join rooms: after connecting and again after leaving a room.
    virtual void OnConnectedToMaster() {}
    virtual void OnDisconnected(DisconnectCause /*cause*/) {}
    virtual void OnJoinedLobby() {}
    virtual void OnLeftLobby() {}
    virtual void OnCreatedRoom() {}
    virtual void OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinedRoom() {}
    virtual void OnJoinRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinRandomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const RealtimePlayer& /*player*/) {}
    virtual void OnPlayerLeftRoom(const RealtimePlayer& /*player*/) {}
    virtual void OnMasterClientSwitched(const RealtimePlayer& /*newMaster*/) {}
    virtual void OnFriendListUpdate(const std::vector<FriendInfo>& /*friends*/) {}
    // A custom event; `senderActor` is the actor the service received it from.
    virtual void OnEvent(std::uint8_t /*code*/, const NetValue& /*payload*/, int /*senderActor*/) {}
};

}  // namespace engine
