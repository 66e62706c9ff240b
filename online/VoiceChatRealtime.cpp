/*
 * Drives the voice client towards a wanted room. EnterRoom stores the trimmed name in roomName and
 * in the client's roomToJoin, then takes the one step the connection state allows: leave, connect
 * or join. roomName remembers the wish for Reconnect until LeaveRoom clears it, whereas
 * CurrentRoom and IsConnected report what the client has reached. The room callbacks, registered
 * while the component is enabled, only write to the log.
 */
#include "online/VoiceChatRealtime.h"

#include "account/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/net/voice/VoiceClient.h"

namespace Tarsel {

std::string VoiceChatRealtime::Trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return "";
    }
    // For two blanks, "ab" and a blank, first is 2 and the last non-blank is 3, so 3 - 2 + 1 = 2
    // characters are kept. Blanks inside the text stay.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

engine::VoiceClient& VoiceChatRealtime::Client() const {
    return engine::VoiceClient::Of(world());
}

void VoiceChatRealtime::OnEnable() {
    if (!registered_) {
        Client().AddCallbackTarget(*this);
        registered_ = true;
    }
}

void VoiceChatRealtime::OnDisable() {
    if (registered_) {
        Client().RemoveCallbackTarget(*this);
        registered_ = false;
    }
}

void VoiceChatRealtime::EnterRoom(const std::string& room) {
    const std::string name = Trim(room);
    engine::Log::Info("VoiceChat EnterRoom: " + name);
    engine::VoiceClient& client = Client();
    if (PlayerManager* players = PlayerManager::instance()) {
        client.nickName = players->GetPlayerData().Nick;
    }
    // Set before the steps below, because after leaving or connecting the client takes the room to
    // join from here.
    client.roomToJoin = name;
    roomName = name;
    // Either way the client ends in the new room once it reaches the service again.
    if (client.InRoom()) {
        client.LeaveRoom();
    } else if (!client.IsConnected()) {
        client.Connect();
    } else {
        client.JoinOrCreateRoom();
    }
}

void VoiceChatRealtime::Reconnect() {
    if (roomName.empty()) {
        return;
    }
    Invoke("_reconnect", 2.0f, [this] {
        // Checked again after the delay, since LeaveRoom may have cleared the name meanwhile.
        if (!roomName.empty()) {
            EnterRoom(roomName);
        }
    });
}

void VoiceChatRealtime::LeaveRoom() {
    engine::Log::Info("VoiceChat LeaveRoom");
    // Both names are cleared before disconnecting, so neither a pending Reconnect nor the client
    // still has a room to return to.
    roomName.clear();
    engine::VoiceClient& client = Client();
    client.roomToJoin.clear();
    client.Disconnect();
}

std::string VoiceChatRealtime::CurrentRoom() const {
    const engine::VoiceClient& client = Client();
    return client.InRoom() ? client.RoomName() : std::string();
}

bool VoiceChatRealtime::IsConnected() const {
    // A connection to the service is not enough: this is true only inside a voice room.
    return Client().InRoom();
}

void VoiceChatRealtime::OnPlayerEnteredRoom(const engine::RealtimePlayer& /*player*/) {
    engine::Log::Info("VoiceChat.OnPlayerEnteredRoom");
}

void VoiceChatRealtime::OnPlayerLeftRoom(const engine::RealtimePlayer& /*player*/) {
    engine::Log::Info("VoiceChat.OnPlayerLeftRoom");
}

void VoiceChatRealtime::OnCreatedRoom() {
    engine::Log::Info("VoiceChat.OnCreatedRoom");
}

void VoiceChatRealtime::OnJoinedRoom() {
    engine::Log::Info("VoiceChat.OnJoinedRoom: " + Client().RoomName());
}

void VoiceChatRealtime::OnLeftRoom() {
    engine::Log::Info("VoiceChat.OnLeftRoom");
}

void VoiceChatRealtime::OnCreateRoomFailed(int code, const std::string& message) {
    engine::Log::Error("VoiceChat.OnCreatedRoomFailed: " + std::to_string(code) + " : " + message);
}

void VoiceChatRealtime::OnJoinRoomFailed(int /*code*/, const std::string& /*message*/) {
    engine::Log::Error("VoiceChat.OnJoinRoomFailed");
}

}  // namespace Tarsel
