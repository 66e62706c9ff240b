#pragma once

#include <memory>
#include <string>

#include "platform/IUserPresence.h"

namespace Tarsel::Platform {

// The facade of the group presence over the implementation installed at start-up. Before the
// platform services start there is no presence to publish: the calls do nothing and the record
// reads empty.
class UserPresence {
public:
    static void SetImpl(std::unique_ptr<IUserPresence> impl);
    static IUserPresence* impl();

    static void UpdatePresence(const PresenceOptions& options);
    static PresenceOptions GetPresence();
    static void SetLocation(const std::string& location, bool update);
    static void SetIsOpen(bool isOpen, bool update);
    static void SetLobby(const std::string& lobby, bool update);
    static void SetRoom(const std::string& room, bool update);
    static void OpenRosterPanel();
    static void OpenInvitePanel();
    static void SetJoinCallback(IUserPresence::JoinCallback onJoin);
    static void CallJoin(const Message<PresenceOptions>& msg);
};

}  // namespace Tarsel::Platform
