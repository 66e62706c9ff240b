#pragma once

#include <string>

#include "engine/net/realtime/RealtimeCallbacks.h"
#include "online/VoiceChatBase.h"

namespace engine {
class VoiceClient;
}

namespace Tarsel {

// The voice-chat backend on the voice service's own connection: it names the room its client
// joins or creates whenever it reaches the service, and leaves the old room for a new one.
class VoiceChatRealtime : public VoiceChatBase, private engine::RealtimeCallbacks {
public:
    // The room last asked for; empty after LeaveRoom.
    std::string roomName;

    void SetModeNormal() override {}
    void SetModeInCommunication() override {}
    void EnterRoom(const std::string& room) override;
    void Reconnect() override;
    void LeaveRoom() override;
    std::string CurrentRoom() const override;
    bool IsConnected() const override;

    void OnEnable() override;
    void OnDisable() override;

    static std::string Trim(const std::string& text);

private:
    engine::VoiceClient& Client() const;

    void OnPlayerEnteredRoom(const engine::RealtimePlayer& player) override;
    void OnPlayerLeftRoom(const engine::RealtimePlayer& player) override;
    void OnCreatedRoom() override;
    void OnJoinedRoom() override;
    void OnLeftRoom() override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnJoinRoomFailed(int code, const std::string& message) override;

    bool registered_ = false;
};

}  // namespace Tarsel
