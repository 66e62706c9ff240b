#pragma once

namespace golfserver {

class ServiceRegistry;

// The players removed from an online match's room: "playerKick" records a nick as removed from
// a room, "playerIsKicked" tells whether it was, "playerGetKickedPlayers" lists a room's.
// The services know no session: anyone who names a room can remove a player of it.
class KickServices {
public:
    static void Register(ServiceRegistry& registry);
};

}  // namespace golfserver
