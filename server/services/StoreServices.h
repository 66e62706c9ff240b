#pragma once

namespace golfserver {

class ServiceRegistry;

// The store's catalogue service. The game keeps its balances and purchases in the player record
// it uploads: there is no purchase service to check them against.
class StoreServices {
public:
    static void Register(ServiceRegistry& registry);
};

}  // namespace golfserver
