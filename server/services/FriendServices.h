#pragma once

namespace golfserver {

class ServiceRegistry;

// Friendships between players and the notifications they send each other ("online..."
// services). A request is confirmed only by the player it was made to, a friendship ends only
// for one of its two players, and a notification is marked read only by its receiver.
class FriendServices {
public:
    static void Register(ServiceRegistry& registry);
};

}  // namespace golfserver
