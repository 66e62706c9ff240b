#pragma once

#include <cstdint>
#include <string>

namespace Tarsel {

// A room's size and name as the room calls carry them; also its two lobby-listed properties.
struct RoomProperties {
    std::int32_t numPlayers = 0;
    std::string roomName;
};

}  // namespace Tarsel
