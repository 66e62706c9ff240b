#pragma once

#include <string>

namespace Tarsel::Platform {

// Where the player is for the platform's group presence, and whether friends may join.
struct PresenceOptions {
    std::string location;
    std::string lobby;
    std::string room;
    std::string deepLinkMessage;
    bool isOpen = false;
};

}  // namespace Tarsel::Platform
