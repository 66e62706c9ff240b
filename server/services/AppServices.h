#pragma once

#include <string>

namespace golfserver {

class Database;
class ServiceRegistry;

// Version gate, maintenance flag and error reports: "appGetVersion", "appGetVersionByPlatform",
// "appMaintenance" and, on the auxiliary root, "logError".
class AppServices {
public:
    static void Register(ServiceRegistry& registry);

    // The platform "*" is the answer for platforms without a row of their own.
    static void SetVersion(Database& db, const std::string& platform, const std::string& version,
                           const std::string& message);
    static void SetMaintenance(Database& db, bool underMaintenance);
};

}  // namespace golfserver
