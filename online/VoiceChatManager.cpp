/*
 * Works out the voice room from where the player is on the realtime connection and moves the voice
 * backend there. Turning voice on, entering a club-house play room and switching private chat all
 * end in OnEnterRoom, which checks the stored preference and the connection, asks RoomForPlace for
 * a name and calls the backend only if that name differs from its current room. privateChat must
 * be set before that call, because RoomForPlace reads it to choose between lobby and room.
 */
#include "online/VoiceChatManager.h"

#include "displays/GameConfigBase.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "engine/ui/Toggle.h"
#include "online/OnlineLobbyV2.h"
#include "online/OnlineMatch.h"
#include "online/VoiceChatBase.h"
#include "online/VoiceChatRealtime.h"
#include "round/GolfManager.h"
#include "social/ClubHouseDB.h"
#include "social/ClubHouseManager.h"

namespace Tarsel {

// The preference is stored first because OnEnterRoom reads it back through IsEnabled and would
// return at once on an old 0.
void VoiceChatManager::SetEnabled(bool enable) {
    world().prefs().SetInt(kEnabledKey, enable ? 1 : 0);
    if (enable) {
        OnEnterRoom();
    } else if (voiceChat) {
        voiceChat->LeaveRoom();
    }
}

bool VoiceChatManager::IsEnabled() const {
    // A missing key reads as 0, so voice chat is off until SetEnabled has stored a 1.
    return world().prefs().GetInt(kEnabledKey, 0) == 1;
}

bool VoiceChatManager::IsConnected() const {
    return voiceChat && voiceChat->IsConnected();
}

std::string VoiceChatManager::RoomForPlace() const {
    const engine::RealtimeClient& client = engine::RealtimeClient::Of(world());
    GolfManager* gm = GolfManager::instance();
    const bool mainMenu = gm != nullptr && gm->IsMainMenu();
    // With private chat on, the lobby is skipped even in the main menu: the name comes from the
    // current room, or is empty outside one.
    if (mainMenu && !privateChat && client.InLobby()) {
        return client.CurrentLobby().name;
    }
    if (const engine::RealtimeRoom* room = client.CurrentRoom()) {
        return room->name;
    }
    return "";
}

void VoiceChatManager::OnEnterRoom() {
    if (!IsEnabled() || !engine::RealtimeClient::Of(world()).IsConnected()) {
        return;
    }
    const std::string name = RoomForPlace();
    // Without a place the voice is left as it is, in whatever room the backend has.
    if (name.empty()) {
        return;
    }
    engine::Log::Warning("Enter voice chat room " + name);
    // The backend keeps the name trimmed: the same room with blanks is no new room.
    if (voiceChat &&
        VoiceChatRealtime::Trim(voiceChat->CurrentRoom()) != VoiceChatRealtime::Trim(name)) {
        voiceChat->EnterRoom(name);
    }
}

void VoiceChatManager::OnEnterClubHousePlayRoom() {
    const engine::RealtimeClient& client = engine::RealtimeClient::Of(world());
    if (!IsEnabled() || !client.IsConnected() || !client.InRoom()) {
        return;
    }
    privateChat = true;
    OnEnterRoom();
}

void VoiceChatManager::TogglePrivateChat() {
    privateChat = tglPrivateChat && tglPrivateChat->isOn();
    // The club-house match's lobby tells the other players; the service keeps it for the room.
    const ClubHouseManager* clubHouse = ClubHouseManager::instance();
    const OnlineMatch* match = clubHouse != nullptr ? clubHouse->onlineMatch.get() : nullptr;
    if (match != nullptr && match->lobby && match->lobby->lobby) {
        match->lobby->lobby->SetPrivateChat(privateChat);
    }
    if (const engine::RealtimeRoom* room = engine::RealtimeClient::Of(world()).CurrentRoom()) {
        ClubHouseDB::PrivateRoom(room->name, privateChat);
    }
    OnEnterRoom();
}

void VoiceChatManager::SetEnabledFromRemote(bool enable) {
    if (tglPrivateChat) {
        tglPrivateChat->SetIsOn(enable);
    }
}

void VoiceChatManager::Disconnect() {
    if (voiceChat) {
        voiceChat->LeaveRoom();
    }
}

void VoiceChatManager::OnApplicationPause(bool paused) {
    if (!paused && voiceChat) {
        voiceChat->Reconnect();
    }
}

}  // namespace Tarsel
