#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Response.h"
#include "engine/net/Record.h"

namespace Tarsel {

// The nicks removed from a room ("playerGetKickedPlayers").
struct PlayerIds {
    std::vector<std::string> rows;
    std::int32_t numPlayers = 0;
};
ENGINE_RECORD(PlayerIds, rows, numPlayers);

// The web-service calls that record and read the players removed from an online match's room.
// The room is the online manager's current room unless one is given.
class PlayerKickDB {
public:
    static constexpr int kRetries = 5;

    static void Kick(const std::string& room, const std::string& id,
                     std::function<void(const Response&, const bool&)> onFinish);
    static void Kick(const std::string& id,
                     std::function<void(const Response&, const bool&)> onFinish);
    static void IsKicked(const std::string& room, const std::string& id,
                         std::function<void(const Response&, const bool&)> onFinish);
    static void IsKicked(const std::string& id,
                         std::function<void(const Response&, const bool&)> onFinish);
    // A failed request counts as not removed (logged).
    static void IsPlayerKicked(const std::string& room, const std::string& nick,
                               std::function<void(bool)> onFinish);
    static void IsPlayerKicked(const std::string& nick, std::function<void(bool)> onFinish);
    static void IsLocalPlayerKicked(std::function<void(bool)> onFinish);
    static void GetKickedPlayers(std::function<void(const Response&, const PlayerIds&)> onFinish);
};

}  // namespace Tarsel
