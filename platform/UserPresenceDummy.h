/*
 * Holds the presence in plain fields that calls read and write directly, so a change is visible to
 * GetPresence at once. The `update` arguments are ignored because there is nowhere to publish to.
 */
#pragma once

#include "platform/IUserPresence.h"

namespace Tarsel::Platform {

// The development presence: kept locally, never published.
class UserPresenceDummy : public IUserPresence {
public:
    // Nothing to send: the record is already current.
    void UpdatePresence() override {}
    void UpdatePresence(const PresenceOptions& options) override;
    PresenceOptions GetPresence() override { return currentOptions; }
    void ClearPresence() override;
    bool HasPresence() override { return hasPresence; }
    void SetLocation(const std::string& location, bool) override {
        currentOptions.location = location;
    }
    void SetLobby(const std::string& lobby, bool) override { currentOptions.lobby = lobby; }
    void SetRoom(const std::string& room, bool) override { currentOptions.room = room; }
    void SetIsOpen(bool isOpen, bool) override { currentOptions.isOpen = isOpen; }
    void OpenRosterPanel() override;
    void OpenInvitePanel() override;
    void SetJoinCallback(JoinCallback callback) override { onJoin = std::move(callback); }
    void CallJoin(const Message<PresenceOptions>& msg) override;

    PresenceOptions currentOptions;
    // Set by UpdatePresence with options and cleared by ClearPresence; the single-field setters
    // leave it as it is.
    bool hasPresence = false;
    JoinCallback onJoin;
};

}  // namespace Tarsel::Platform
