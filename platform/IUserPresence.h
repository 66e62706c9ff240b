#pragma once

#include "platform/PresenceOptions.h"

namespace Tarsel::Platform {

// The platform's group presence.
class IUserPresence {
public:
    virtual ~IUserPresence() = default;
    virtual void UpdatePresence(const PresenceOptions& options) = 0;
    virtual PresenceOptions GetPresence() = 0;
    virtual bool HasPresence() = 0;
};

}  // namespace Tarsel::Platform
