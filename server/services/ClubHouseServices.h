#pragma once

namespace golfserver {

class ServiceRegistry;

// The club houses: lobbies of up to 8 players, their players and their match rooms of up to 4
// ("clubHouse..." services). A player is named by the user id of the form; he moves only
// himself, and a room is changed only by the players who are in it or who made it.
class ClubHouseServices {
public:
    static void Register(ServiceRegistry& registry);
};

}  // namespace golfserver
