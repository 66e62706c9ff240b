#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Tarsel {

// The voice-chat backend: the one voice room the player is in.
class VoiceChatBase : public engine::Component {
public:
    // The normal audio mode, while the sound settings are open.
    virtual void SetModeNormal() = 0;
    // The in-communication audio mode, once they close.
    virtual void SetModeInCommunication() = 0;
    virtual void EnterRoom(const std::string& room) = 0;
    // Re-enters the last voice room after the app was paused.
    virtual void Reconnect() = 0;
    virtual void LeaveRoom() = 0;
    // Empty when in no voice room.
    virtual std::string CurrentRoom() const = 0;
    virtual bool IsConnected() const = 0;
};

}  // namespace Tarsel
