#pragma once

#include <string>

namespace golfserver {

class Database;
class ServiceRegistry;

// The trade-show stand's headsets: numbered device slots that a headset links, the player the
// stand's staff assign to a slot, and the event's tournament.
class EventShowServices {
public:
    static void Register(ServiceRegistry& registry);

    // The stand's desk: assigns a registered player to a linked device.
    static void AssignPlayer(Database& db, int device, const std::string& userid);

    static constexpr int kMaxDevice = 99;
    // The answer of "eventShowLinkDevice" for a device another headset holds.
    static constexpr int kInUse = -1;
};

}  // namespace golfserver
