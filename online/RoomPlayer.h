#pragma once

#include <string>

namespace Tarsel {

// A player of the current real-time room as the networking service reports him.
struct RoomPlayer {
    int actorNumber = 0;
    std::string nick;
    bool isLocal = false;
    std::string userId;

    bool operator==(const RoomPlayer&) const = default;
};

}  // namespace Tarsel
