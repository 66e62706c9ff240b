/*
 * Passes presence calls on to the one installed implementation and quietly skips them while there
 * is none. Nothing is stored here except that implementation, so values set before SetImpl are not
 * replayed to it later. The `update` flags go through untouched: the headset implementation
 * publishes when they are true, the development one ignores them.
 */
#include "platform/UserPresence.h"

#include <utility>

#include "engine/core/World.h"

namespace Tarsel::Platform {

namespace {
engine::WorldLocal<std::unique_ptr<IUserPresence>> installed;
}

// Takes ownership and destroys the implementation installed before, so pointers obtained earlier
// from impl() must not be kept across this call.
void UserPresence::SetImpl(std::unique_ptr<IUserPresence> impl) {
    *installed = std::move(impl);
}

IUserPresence* UserPresence::impl() {
    return installed->get();
}

void UserPresence::UpdatePresence(const PresenceOptions& options) {
    if (IUserPresence* presence = impl()) {
        presence->UpdatePresence(options);
    }
}

PresenceOptions UserPresence::GetPresence() {
    IUserPresence* presence = impl();
    return presence != nullptr ? presence->GetPresence() : PresenceOptions{};
}

void UserPresence::SetLocation(const std::string& location, bool update) {
    if (IUserPresence* presence = impl()) {
        presence->SetLocation(location, update);
    }
}

void UserPresence::SetIsOpen(bool isOpen, bool update) {
    if (IUserPresence* presence = impl()) {
        presence->SetIsOpen(isOpen, update);
    }
}

void UserPresence::SetLobby(const std::string& lobby, bool update) {
    if (IUserPresence* presence = impl()) {
        presence->SetLobby(lobby, update);
    }
}

void UserPresence::SetRoom(const std::string& room, bool update) {
    if (IUserPresence* presence = impl()) {
        presence->SetRoom(room, update);
    }
}

void UserPresence::OpenRosterPanel() {
    if (IUserPresence* presence = impl()) {
        presence->OpenRosterPanel();
    }
}

void UserPresence::OpenInvitePanel() {
    if (IUserPresence* presence = impl()) {
        presence->OpenInvitePanel();
    }
}

// The callback lives in the implementation, so it has to be set after SetImpl, and again whenever
// the implementation is replaced.
void UserPresence::SetJoinCallback(IUserPresence::JoinCallback onJoin) {
    if (IUserPresence* presence = impl()) {
        presence->SetJoinCallback(std::move(onJoin));
    }
}

void UserPresence::CallJoin(const Message<PresenceOptions>& msg) {
    if (IUserPresence* presence = impl()) {
        presence->CallJoin(msg);
    }
}

}  // namespace Tarsel::Platform
