#pragma once

#include <string>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
}

namespace Tarsel {

class VoiceChatBase;

// Decides which voice room the player is in and keeps voice chat's on/off preference: the club
// house's lobby room in the main menu, else the room of the match (always so with private chat).
class VoiceChatManager : public SingletonComponent<VoiceChatManager> {
public:
    static constexpr const char* kEnabledKey = "VoiceChatEnabled";

    engine::Ref<VoiceChatBase> voiceChat;
    // The match is private: voice follows the room rather than the lobby.
    bool privateChat = false;
    engine::Ref<engine::Toggle> tglPrivateChat;

    void SetEnabled(bool enable);
    bool IsEnabled() const;
    bool IsConnected() const;
    void OnEnterRoom();
    void OnEnterClubHousePlayRoom();
    void TogglePrivateChat();
    void SetEnabledFromRemote(bool enable);
    void Disconnect();
    int GetNumUsers() const { return 0; }
    // The app was paused (true) or resumed (false).
    void OnApplicationPause(bool paused);
    // The voice room the player's place calls for; empty when there is none.
    std::string RoomForPlace() const;
};

}  // namespace Tarsel
