#pragma once

namespace golfserver {

class ServiceRegistry;

// The one list of service groups. A new group of services lives in its own file with a
// Register function and gets one line here.
class ServiceCatalog {
public:
    static void RegisterAll(ServiceRegistry& registry);
};

}  // namespace golfserver
