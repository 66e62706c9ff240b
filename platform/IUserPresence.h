/*
 * Separates callers from the platform's presence service: the whole presence travels as
 * PresenceOptions, single fields go through setters that each take an update flag, and a join
 * arrives as a Message carrying the same options type.
 */
#pragma once

#include <functional>
#include <string>

#include "platform/Message.h"
#include "platform/PresenceOptions.h"

namespace Tarsel::Platform {

// The platform's group presence.
class IUserPresence {
public:
    using JoinCallback = std::function<void(const Message<PresenceOptions>&)>;

    // Virtual, so that an implementation can be destroyed through a pointer to this interface.
    virtual ~IUserPresence() = default;
    virtual void UpdatePresence() = 0;
    virtual void UpdatePresence(const PresenceOptions& options) = 0;
    virtual PresenceOptions GetPresence() = 0;
    virtual void ClearPresence() = 0;
    virtual bool HasPresence() = 0;
    virtual void SetLocation(const std::string& location, bool update) = 0;
    virtual void SetLobby(const std::string& lobby, bool update) = 0;
    virtual void SetRoom(const std::string& room, bool update) = 0;
    virtual void SetIsOpen(bool isOpen, bool update) = 0;
    virtual void OpenRosterPanel() = 0;
    virtual void OpenInvitePanel() = 0;
    virtual void SetJoinCallback(JoinCallback onJoin) = 0;
    virtual void CallJoin(const Message<PresenceOptions>& msg) = 0;
};

}  // namespace Tarsel::Platform
