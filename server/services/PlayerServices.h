#pragma once

namespace golfserver {

class ServiceRegistry;

// The player record and login: "playerAutoRegisterOrLogin", "playerIsRegistered",
// "playerUpdate", "playerRefresh", "playerGetHandicap", "playerSetHandicap",
// "playerSetInventory". The table's columns carry the record's field names.
class PlayerServices {
public:
    static void Register(ServiceRegistry& registry);
};

}  // namespace golfserver
