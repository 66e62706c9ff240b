/*
 * Stores a whole presence record, or resets it, together with the flag that tells whether one
 * exists. Opening a panel only leaves a log line, and a join is handed straight to the registered
 * callback, if any.
 */
#include "platform/UserPresenceDummy.h"

#include "engine/core/Log.h"

namespace Tarsel::Platform {

void UserPresenceDummy::UpdatePresence(const PresenceOptions& options) {
    currentOptions = options;
    hasPresence = true;
}

void UserPresenceDummy::ClearPresence() {
    currentOptions = PresenceOptions{};
    hasPresence = false;
}

void UserPresenceDummy::OpenRosterPanel() {
    engine::Log::Error("Open Roster panel (Dummy)");
}

void UserPresenceDummy::OpenInvitePanel() {
    engine::Log::Error("Open Invite panel (Dummy)");
}

void UserPresenceDummy::CallJoin(const Message<PresenceOptions>& msg) {
    if (onJoin) {
        onJoin(msg);
    }
}

}  // namespace Tarsel::Platform
