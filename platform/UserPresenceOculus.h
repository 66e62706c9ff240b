#pragma once

#include <memory>

#include "platform/IUserPresence.h"

namespace Tarsel::Platform {

// The headset's group presence, published through the platform SDK. An update is re-sent at
// once when refused, up to 10 times per update; the record is taken only once accepted.
class UserPresenceOculus : public IUserPresence {
public:
    static constexpr int kResends = 10;

    // Registers for the platform's join intents.
    UserPresenceOculus();

    void UpdatePresence() override;
    void UpdatePresence(const PresenceOptions& options) override;
    PresenceOptions GetPresence() override { return currentOptions; }
    void ClearPresence() override;
    bool HasPresence() override { return hasPresence; }
    void SetLocation(const std::string& location, bool update) override;
    void SetLobby(const std::string& lobby, bool update) override;
    void SetRoom(const std::string& room, bool update) override;
    void SetIsOpen(bool isOpen, bool update) override;
    void OpenRosterPanel() override;
    void OpenInvitePanel() override;
    void SetJoinCallback(JoinCallback callback) override { onJoin = std::move(callback); }
    void CallJoin(const Message<PresenceOptions>& msg) override;

    PresenceOptions currentOptions;
    bool hasPresence = false;
    JoinCallback onJoin;

private:
    void Send(const PresenceOptions& options, int budget);
    void SendCurrent();
    // Answers that arrive after this implementation was replaced find it gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Tarsel::Platform
