#pragma once

#include "platform/IUserPresence.h"

namespace Tarsel::Platform {

// The development presence: kept locally, never published.
class UserPresenceDummy : public IUserPresence {
public:
    void UpdatePresence(const PresenceOptions& options) override {
        currentOptions = options;
        hasPresence = true;
    }
    PresenceOptions GetPresence() override { return currentOptions; }
    bool HasPresence() override { return hasPresence; }

    PresenceOptions currentOptions;
    bool hasPresence = false;
};

}  // namespace Tarsel::Platform
