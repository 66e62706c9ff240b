#pragma once

#include <memory>

#include "platform/IUserPresence.h"

namespace Tarsel::Platform {

// The facade of the group presence over the implementation installed at start-up.
class UserPresence {
public:
    static void SetImpl(std::unique_ptr<IUserPresence> impl);
    static IUserPresence* impl();

    // Before the platform services start there is no presence to publish: nothing happens.
    static void UpdatePresence(const PresenceOptions& options);
    static PresenceOptions GetPresence();
};

}  // namespace Tarsel::Platform
